#pragma once

#include "spreadsheets/SpreadsheetWriter.h"

#include <QString>

#include <functional>

class Open_Export_Log;
class QObject;

// The end every export shares: the file is written behind the owner's wait sheet with its
// progress, on a thread of its own so the windows keep painting; then the open-exported-file
// window offers the file, or the user hears that it could not be written.
class ExportJob {
public:
    static const QString FileErrorText;

    using Writer = std::function<bool(const SpreadsheetWriter::Progress& progress)>;

    // Main thread. True when the file was written.
    static bool run(QObject* owner, Open_Export_Log& openDialog, const QString& path,
                    const Writer& write);
};
