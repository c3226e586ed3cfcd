#pragma once

#include "exports/RecordExport.h"

#include <QList>

#include <functional>

class QObject;

// The user at the export dialogs: tries filters in order until one is accepted (then Cancel),
// chooses a format or cancels, and leaves the open-file box ticked or not. Dialogs of other
// controllers go to the fallback handler.
struct ExportDialogScript {
    QList<int> filters{0}; // Status_Export_Option's choices, tried one after another
    bool cancelFormat = false;
    RecordExport::Format format = RecordExport::Format::Text;
    bool openFile = true;

    std::function<int(QObject*)> handler(std::function<int(QObject*)> fallback = {}) const;
};
