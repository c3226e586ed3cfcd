/*
 * Plays the user's part at the export dialogs: the returned handler receives each dialog
 * controller, recognises it by type with qobject_cast and presses that controller's buttons as the
 * script says. Every run reports the code the controller finished with, caught by endCode.
 */
#include "support/ExportDialogScript.h"

#include "exports/Export_Option.h"
#include "exports/Open_Export_Log.h"
#include "exports/Status_Export_Option.h"

namespace {

// Runs presses on a dialog controller; the code it ended with, or -1 while it is still open.
template <typename Dialog>
int endCode(Dialog* dialog, const std::function<void()>& presses) {
    int code = -1;
    const QMetaObject::Connection connection =
        QObject::connect(dialog, &Dialog::finished, [&code](int result) { code = result; });
    presses();
    // Disconnecting before returning keeps the lambda, which refers to the local code, from being
    // called after this frame is gone.
    QObject::disconnect(connection);
    return code;
}

int runFilterDialog(Status_Export_Option* dialog, const QList<int>& filters) {
    for (const int filter : filters) {
        const int code = endCode(dialog, [&] {
            if (filter == Status_Export_Option::Sent)
                dialog->Export_Sent_RD();
            else if (filter == Status_Export_Option::NotSent)
                dialog->Export_Not_Sent_RD();
            else
                dialog->Export_All_RD();
            dialog->OKPressed();
        });
        // A non-negative code means OK closed the dialog, so later filters are not tried; if no
        // filter closes it, Cancel ends it.
        if (code >= 0)
            return code;
    }
    return endCode(dialog, [dialog] { dialog->CancelPressed(); });
}

int runFormatDialog(Export_Option* dialog, bool cancel, RecordExport::Format format) {
    return endCode(dialog, [&] {
        if (cancel) {
            dialog->CancelPressed();
            return;
        }
        if (format == RecordExport::Format::Html)
            dialog->Export_In_Html_RD();
        else if (format == RecordExport::Format::Spreadsheet)
            dialog->Export_In_Xlsx_RD();
        else
            dialog->Export_In_Text_RD();
        dialog->OKPressed();
    });
}

} // namespace

std::function<int(QObject*)>
ExportDialogScript::handler(std::function<int(QObject*)> fallback) const {
    // The script is copied into the closure, so the handler does not depend on the lifetime of
    // this object.
    const ExportDialogScript script = *this;
    return [script, fallback](QObject* controller) {
        if (auto* filter = qobject_cast<Status_Export_Option*>(controller))
            return runFilterDialog(filter, script.filters);
        if (auto* format = qobject_cast<Export_Option*>(controller))
            return runFormatDialog(format, script.cancelFormat, script.format);
        if (auto* open = qobject_cast<Open_Export_Log*>(controller)) {
            return endCode(open, [&] {
                open->setOpenTicked(script.openFile);
                open->OKPressed();
            });
        }
        // Controllers of other types go to the fallback, or get 0 if none was given.
        return fallback ? fallback(controller) : 0;
    };
}
