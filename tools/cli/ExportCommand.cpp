/*
 * Implements `parvel-cli export`. The options are parsed and checked first, mostly before any app
 * object exists. Then a ParvelAppDelegate is woken on the default data folder and its recipient
 * list is filled the same way `run` fills it. Finally the main window's Export button is pressed
 * through TerminalUiServices. The save file must be handed to the UI services before Export_Btn,
 * and the modal handler for the open-exported-file window is the only sign that the file was
 * written.
 */
#include "ExportCommand.h"

#include "CommandLine.h"
#include "ListFile.h"
#include "MessageArguments.h"
#include "Terminal.h"
#include "TerminalUiServices.h"
#include "app/ParvelAppDelegate.h"
#include "exports/Open_Export_Log.h"
#include "recipients/ContactListExport.h"

#include <QFileInfo>

namespace {

const QString Synopsis = QStringLiteral(
    "export --list FILE [--message TEXT] [--unicode] [--skip-duplicates] --out FILE");
const QString Description = QStringLiteral(
    "Builds the recipient list from a list file exactly as `run` does and writes it as the main "
    "window's Export List command does: a spreadsheet when the --out file ends in .xlsx (in any "
    "case), otherwise a text file, whose name gets .txt unless it has it.\n"
    "Exit status: 0 when the file was written, 1 when it could not be, 2 for bad arguments.");

} // namespace

int ExportCommand::run(const QStringList& args, TerminalUiServices& ui) {
    CommandLine line(QStringLiteral("export"), Synopsis, Description);
    const QCommandLineOption list(QStringLiteral("list"),
                                  QStringLiteral("The list of numbers (.txt, .csv or .rtf)."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption message(QStringLiteral("message"),
                                     QStringLiteral("The message every number gets."),
                                     QStringLiteral("TEXT"));
    const QCommandLineOption unicode(QStringLiteral("unicode"),
                                     QStringLiteral("The messages are Unicode (UCS-2)."));
    const QCommandLineOption skip(QStringLiteral("skip-duplicates"),
                                  QStringLiteral("Leave out numbers already in the list."));
    const QCommandLineOption out(QStringLiteral("out"),
                                 QStringLiteral("The file to write (.xlsx or .txt)."),
                                 QStringLiteral("FILE"));
    line.addOptions({list, message, unicode, skip, out});
    if (const auto exit = line.parse(args))
        return *exit;

    const QString listPath = line.value(list);
    // A missing --list, a folder, a nonexistent path and a wrong extension all give the same usage
    // error; isSet is tested first so an unset option never reaches the file checks.
    if (!line.isSet(list) || !QFileInfo(listPath).isFile() || !ListFile::isListFile(listPath))
        return line.usageError(QStringLiteral("--list must name a .txt, .csv or .rtf file"));
    if (!line.isSet(out))
        return line.usageError(QStringLiteral("--out is missing"));
    // The folder check and the closing note use this name rather than the raw --out value.
    const QString target = ContactListExport::exportPath(line.value(out));
    // absolutePath yields the target's folder, resolving a relative --out against the working
    // directory.
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        return line.usageError(
            QStringLiteral("the folder of the --out file %1 does not exist").arg(target));
    const bool isUnicode = line.isSet(unicode);
    // Without --message, only a .csv list can supply messages, because loadNumbersWithMessages is
    // the only loader that reads them. For example, `--list a.txt` with no --message is refused
    // here.
    if (line.isSet(message)) {
        const QString problem = MessageArguments::textProblem(QStringLiteral("--message"),
                                                              line.value(message), isUnicode);
        if (!problem.isEmpty())
            return line.usageError(problem);
    } else if (QFileInfo(listPath).suffix().toLower() != QLatin1String("csv")) {
        return line.usageError(QStringLiteral("--message is missing (only a .csv list of "
                                              "number,message lines brings its own messages)"));
    }

    // A failed wake-up is a failure to write (status 1), not a usage error.
    ParvelAppDelegate app{DataFolder(DataFolder::defaultApplicationFolder())};
    if (!app.awakeFromNib())
        return CommandLine::Failure;
    // Both flags are set before either load runs, so number admission and message handling during
    // the load already see them.
    app.recipients()._Skip_Duplicate_Chk = line.isSet(skip);
    app.Unicode_Chk(isUnicode);
    if (line.isSet(message)) {
        // The composer's text is set before loading because a plain number file gives every number
        // the composer's message.
        app.textDidChange(line.value(message));
        ListFile::loadNumbers(app, listPath);
    } else {
        const QString problem =
            ListFile::loadNumbersWithMessages(app.recipients(), listPath, isUnicode);
        if (!problem.isEmpty())
            return line.usageError(problem);
    }

    bool written = false;
    // The raw --out value is passed, and the export applies its own naming to it.
    ui.setSaveFile(line.value(out));
    // The open-exported-file window comes only after a complete file; the terminal opens nothing.
    ui.setModalHandler("Open_Export_Log", [&written](QObject* controller) {
        written = true;
        static_cast<Open_Export_Log*>(controller)->CancelPressed();
        return 0;
    });
    app.Export_Btn();
    // If the window never appeared, no complete file exists, so the command exits with status 1.
    if (!written)
        return CommandLine::Failure;
    // The count is the recipient list's size after the export, which is the number of rows
    // written.
    Terminal::note(QStringLiteral("%1 entries written to %2")
                       .arg(app.recipients().nsListDataObject.size())
                       .arg(target));
    return CommandLine::Success;
}
