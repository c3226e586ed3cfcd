#pragma once

#include <QString>

// The delayed-delivery choices of the main window as a sending run reads them: pause the whole
// run for a while after every so many messages.
class DelayedDelivery {
public:
    // pauseCount 0 means no pause; unit is 'S', 'M' or 'H' for every valid time choice.
    struct Choice {
        int pauseCount = 0;
        qint64 pauseLengthMs = 0;
        QChar unit;

        bool pausesWithUnit() const;
    };

    // Reads the two choice texts, e.g. "15" and " 2  Minutes". Off gives no pause.
    static Choice readChoices(bool on, const QString& countText, const QString& timeText);

    // "Pausing the process for 2 Minutes 0 Second." for 120000 ms.
    static QString countdownText(qint64 milliseconds);
};
