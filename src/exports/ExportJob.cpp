/*
 * Runs an export's writer on another thread between showing and hiding the owner's wait sheet,
 * passing each progress step to that sheet. If the writer fails, the user gets an alert; if it
 * succeeds, the open-exported-file window is shown.
 */
#include "exports/ExportJob.h"

#include "common/StringHelpers.h"
#include "common/UiServices.h"
#include "common/UiThread.h"
#include "exports/Open_Export_Log.h"

const QString ExportJob::FileErrorText = QStringLiteral("Error in file accessing.");

bool ExportJob::run(QObject* owner, Open_Export_Log& openDialog, const QString& path,
                    const Writer& write) {
    UiServices& ui = UiServices::instance();
    ui.showWait(owner);
    // The path is stored before writing so the open window offers this file.
    openDialog.setLastExportPath(path);
    bool written = false;
    // written is captured by reference and read only after runAside returns.
    UiThread::runAside([&] {
        written = write([&ui, owner](qsizetype done, qsizetype total) {
            ui.setWaitProgress(owner, done, total);
        });
    });
    ui.hideWait(owner);
    if (!written) {
        Show_Alert(FileErrorText);
        return false;
    }
    ui.runModal(&openDialog);
    return true;
}
