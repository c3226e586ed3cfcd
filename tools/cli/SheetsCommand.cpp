/*
 * Implements `sheets`. It parses the command line, opens the workbook through SheetArguments, and
 * prints either every sheet name numbered from 1 or, with --sheet, one sheet's column letters and
 * first-row titles. Results go to standard output and notes to standard error. The exit codes are
 * Success, Failure when the workbook or sheet cannot be read, and BadArguments otherwise.
 */
#include "SheetsCommand.h"

#include "CommandLine.h"
#include "SheetArguments.h"
#include "Terminal.h"
#include "spreadsheets/CellReference.h"
#include "spreadsheets/WorkbookReader.h"

namespace {

const QString Synopsis = QStringLiteral("sheets FILE.xlsx [--sheet S]");
const QString Description = QStringLiteral(
    "Lists the sheets of an xlsx workbook, one line each: its position from 1 and its name, "
    "separated by a tab, in the workbook's order.\n"
    "With --sheet, lists that sheet's columns instead: the column letters and the title the "
    "first row gives it (\"Untitled Column N\" for a blank one).\n"
    "Exit status: 0 when listed, 1 when the workbook cannot be read, 2 for bad arguments or a "
    "sheet the workbook does not have.");

} // namespace

int SheetsCommand::run(const QStringList& args) {
    CommandLine line(QStringLiteral("sheets"), Synopsis, Description);
    const QCommandLineOption sheet = SheetArguments::sheetOption();
    line.addOption(sheet);
    line.addPositionalArgument(QStringLiteral("FILE.xlsx"), QStringLiteral("The workbook."));
    if (const auto exit = line.parse(args))
        return *exit;

    WorkbookReader reader;
    // SheetArguments::open reports why the workbook cannot be opened; its exit code is passed
    // straight through.
    if (const auto exit = SheetArguments::open(line, reader, line.positionalArgument()))
        return *exit;
    if (!line.isSet(sheet)) {
        const QStringList& names = reader.sheetNames();
        for (qsizetype i = 0; i < names.size(); ++i)
            Terminal::out(QStringLiteral("%1\t%2").arg(i + 1).arg(names.at(i)));
        return CommandLine::Success;
    }
    const std::optional<int> chosen = SheetArguments::sheetOf(
        line, reader.sheetNames(), line.positionalArgument(), line.value(sheet));
    if (!chosen)
        return CommandLine::BadArguments;
    // nullopt means the sheet could not be read, as opposed to an empty list, which is a readable
    // sheet with no columns.
    const std::optional<QStringList> titles = reader.ReadData_only_column(*chosen);
    if (!titles) {
        Terminal::note(SheetArguments::unreadable(reader.errorString()));
        return CommandLine::Failure;
    }
    // An empty sheet is not an error: it gets a note, prints nothing and still exits with Success.
    if (titles->isEmpty())
        Terminal::note(
            QStringLiteral("the sheet \"%1\" is empty").arg(reader.sheetNames().at(*chosen)));
    for (int column = 0; column < titles->size(); ++column)
        Terminal::out(CellReference::lettersOf(column) + QLatin1Char('\t') + titles->at(column));
    return CommandLine::Success;
}
