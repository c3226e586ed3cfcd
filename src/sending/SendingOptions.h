#pragma once

#include <QSet>
#include <QString>

// The main window's choices as a sending run uses them, taken once when the run opens: the
// workers read this copy instead of the main window's live state.
struct SendingOptions {
    bool skipDuplicates = false;
    bool exclusion = false;
    QSet<QString> excludedNumbers;
    bool saveSentItems = false;
    bool saveTemplates = false;
    bool unicode = false;
    // With unicode off: the user agreed to send the messages that need Unicode as Unicode; the
    // others still go as GSM 7-bit.
    bool unicodeWhereNeeded = false;
    bool flash = false;
    bool delayedDelivery = false;
    QString delayedCountText;
    QString delayedTimeText;
    // Written into excluded and skipped rows as their device.
    QString currentDeviceName;
    // How long each device waits after a message before it takes the next one; 0 sends as fast
    // as the device answers.
    int pauseSeconds = 2;
};
