/*
 * Implements `templates` by driving the templates window's controller over the data folder's
 * templates file. run parses the options and checks the action word and its argument count. It
 * then checks the workbook options against an import's file, loads the templates and dispatches to
 * list, add, import or exportTo. add answers the template editor's modal window through a handler;
 * import answers the spreadsheet column window through SheetListSource. Each then writes the
 * templates file, and only after something was added.
 */
#include "TemplatesCommand.h"

#include "CommandLine.h"
#include "SheetListSource.h"
#include "Terminal.h"
#include "TerminalUiServices.h"
#include "spreadsheets/Import_Excel.h"
#include "stores/DataFolder.h"
#include "stores/Templates.h"
#include "stores/TemplatesExport.h"
#include "stores/UpdateTemp.h"

#include <QFileInfo>

namespace {

const QStringList Actions = {QStringLiteral("list"), QStringLiteral("add"),
                             QStringLiteral("import"), QStringLiteral("export")};

const QString Description = QStringLiteral(
    "Works on the templates of the data folder, as the templates window does.\n"
    "\n"
    "Actions:\n"
    "  list         print every template, one a line (a line break inside one as \\n)\n"
    "  add TEXT     add TEXT (trimmed, at most 1600 characters) unless it exists already\n"
    "  import FILE  add the templates of a text, CSV, RTF or xlsx file: one a line, one a\n"
    "               field of a CSV file, or one a cell of the --column columns of a workbook's\n"
    "               sheet (the first, or --sheet; the first row being titles unless\n"
    "               --no-header); a text export of the templates reads back as them\n"
    "  export FILE  write the templates as the window's Export does: text, HTML or a workbook\n"
    "               by FILE's extension (.txt, .html or .xlsx)\n"
    "\n"
    "Exit status: 0 when done, 1 when nothing was added or written, 2 for bad arguments.");

int list(Templates& templates) {
    // A template's line breaks print as a literal "\n", keeping one template per output line.
    for (QString text : templates.nsTemplateListData())
        Terminal::out(text.replace(QLatin1Char('\n'), QStringLiteral("\\n")));
    return CommandLine::Success;
}

int add(Templates& templates, TerminalUiServices& ui, const QString& text) {
    UpdateTemp& editor = templates.editor();
    int code = 0;
    // The handler drives the editor as a user would: it types the text and presses OK. code stays
    // 0 unless the editor's finished signal delivers a code, and only 1 counts as added.
    ui.setModalHandler(UpdateTemp::staticMetaObject.className(), [&](QObject*) {
        QObject::connect(&editor, &UpdateTemp::finished, [&code](int c) { code = c; });
        editor.textDidChange(text);
        editor.OKPressed();
        return code;
    });
    // Opens the editor modally; the handler above runs inside this call and sets code.
    templates.AddNew_Btn();
    // Text the editor does not accept leaves code not 1, so nothing is written and the exit status
    // is Failure.
    if (code != 1)
        return CommandLine::Failure;
    return templates.Write_Template_file() ? CommandLine::Success : CommandLine::Failure;
}

int import(Templates& templates, TerminalUiServices& ui, const CommandLine& line,
           const QCommandLineOption& columns, const QString& path) {
    // The count before the import is kept only to report how many templates were added.
    const qsizetype before = templates.nsTemplateListData().size();
    Import_Excel spreadsheetImport;
    // Templates keep a pointer to this local import, which lives until the function returns, past
    // importFile.
    templates.setSpreadsheetImport(&spreadsheetImport);
    std::optional<int> sheetExit;
    // Registers the column window's answers before importFile, which is what can open that window;
    // sheetExit is filled if the sheet or a column cannot be used.
    SheetListSource::answerImportWindow(ui, line, path, columns, sheetExit);
    const bool added = templates.importFile(path);
    // The sheet outcome is checked before added, so a bad sheet or column gives its own exit code
    // rather than a plain Failure.
    if (const auto exit = SheetListSource::importOutcome(spreadsheetImport, sheetExit))
        return *exit;
    if (!added)
        return CommandLine::Failure;
    if (!templates.Write_Template_file()) {
        Terminal::note(QStringLiteral("the templates file could not be written"));
        return CommandLine::Failure;
    }
    Terminal::note(
        QStringLiteral("%1 templates added").arg(templates.nsTemplateListData().size() - before));
    return CommandLine::Success;
}

int exportTo(const Templates& templates, const CommandLine& line, const QString& path) {
    const auto format = RecordExport::formatOfPath(path);
    if (!format)
        return line.usageError(QStringLiteral("the export file must end in .txt, .html or .xlsx"));
    // Both argument checks come before the list is looked at, so bad arguments exit with 2 even
    // when there are no templates.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return line.usageError(QStringLiteral("the folder of %1 does not exist").arg(path));
    const QStringList& list = templates.nsTemplateListData();
    // An empty list writes no file and gives Failure.
    if (list.isEmpty()) {
        Terminal::note(Templates::ListEmptyText);
        return CommandLine::Failure;
    }
    if (!TemplatesExport::write(path, *format, list)) {
        Terminal::note(
            QStringLiteral("Error in file accessing. %1 could not be written").arg(path));
        return CommandLine::Failure;
    }
    Terminal::note(QStringLiteral("%1 templates written to %2").arg(list.size()).arg(path));
    return CommandLine::Success;
}

} // namespace

int TemplatesCommand::run(const QStringList& args, TerminalUiServices& ui) {
    CommandLine line(QStringLiteral("templates"),
                     QStringLiteral("templates list | add TEXT | import FILE [--sheet S] [--column "
                                    "COL]... [--no-header] | export FILE"),
                     Description);
    line.acceptPositionalArguments();
    const QList<QCommandLineOption> workbookOptions =
        SheetListSource::columnOptions(QStringLiteral("column"), QStringLiteral("templates"));
    // In columnOptions's order ("--sheet", the column option, "--no-header"), index 1 is the
    // "--column" option. The reference stays valid because workbookOptions is never changed.
    const QCommandLineOption& column = workbookOptions.at(1);
    line.addOptions(workbookOptions);
    if (const auto exit = line.parse(args))
        return *exit;
    const QStringList words = line.positionalArguments();
    if (words.isEmpty())
        return line.usageError(QStringLiteral("say what to do: ") +
                               Actions.join(QStringLiteral(", ")));
    const QString action = words.first();
    if (!Actions.contains(action))
        return line.usageError(QStringLiteral("unknown action \"%1\"").arg(action));
    // "list" takes no argument and each other action takes one, so "add a b" (three words) is
    // refused.
    const bool takesArgument = action != QLatin1String("list");
    if (words.size() != (takesArgument ? 2 : 1))
        return line.usageError(takesArgument ? QStringLiteral("%1 takes one argument").arg(action)
                                             : QStringLiteral("list takes no argument"));
    const bool importing = action == QLatin1String("import");
    // Actions other than import pass an empty path, so check sees no workbook for them.
    if (const auto exit = SheetListSource::check(line, importing ? words.at(1) : QString(),
                                                 workbookOptions, column))
        return *exit;

    // The data files are ensured before the templates are loaded, so LoadItems_templates finds a
    // templates file.
    const DataFolder folder(DataFolder::defaultApplicationFolder());
    folder.ensureDataFiles();
    Templates templates(folder);
    templates.LoadItems_templates();
    if (action == QLatin1String("list"))
        return list(templates);
    if (action == QLatin1String("add"))
        return add(templates, ui, words.at(1));
    if (importing)
        return import(templates, ui, line, column, words.at(1));
    return exportTo(templates, line, words.at(1));
}
