#include "SheetListSource.h"

#include "CommandLine.h"
#include "SheetArguments.h"
#include "Terminal.h"
#include "app/RecipientImportReceiver.h"
#include "spreadsheets/ColumnImport.h"
#include "spreadsheets/WorkbookReader.h"

namespace {

QCommandLineOption numberColumnOption() {
    return QCommandLineOption(QStringLiteral("number-column"),
                              QStringLiteral("With an .xlsx list: a column whose values are "
                                             "numbers to send to, by its letters (A, AB) or its "
                                             "title; repeat the option for more columns."),
                              QStringLiteral("COL"));
}

QCommandLineOption noHeaderOption() {
    return QCommandLineOption(QStringLiteral("no-header"),
                              QStringLiteral("With an .xlsx list: the first row holds numbers "
                                             "too, not column titles."));
}

} // namespace

QList<QCommandLineOption> SheetListSource::options() {
    return {SheetArguments::sheetOption(), numberColumnOption(), noHeaderOption()};
}

std::optional<int> SheetListSource::check(const CommandLine& line, const QString& list) {
    const bool workbook = SheetArguments::isWorkbook(list);
    if (!workbook) {
        for (const QCommandLineOption& option : options()) {
            if (line.isSet(option))
                return line.usageError(QStringLiteral("--%1 goes with an .xlsx list only")
                                           .arg(option.names().first()));
        }
        return std::nullopt;
    }
    if (line.values(numberColumnOption()).isEmpty())
        return line.usageError(QStringLiteral("give at least one --number-column with an .xlsx "
                                              "list"));
    return std::nullopt;
}

std::optional<int> SheetListSource::loadNumbers(ParvelAppDelegate& app, const CommandLine& line,
                                                const QString& path) {
    WorkbookReader reader;
    if (const auto exit = SheetArguments::open(line, reader, path))
        return exit;
    const std::optional<int> sheet =
        SheetArguments::sheetOf(line, reader, line.value(SheetArguments::sheetOption()));
    if (!sheet)
        return CommandLine::BadArguments;
    const std::optional<QStringList> titles = reader.ReadData_only_column(*sheet);
    if (!titles) {
        Terminal::note(SheetArguments::unreadable(reader));
        return CommandLine::Failure;
    }
    const bool hasTitleRow = !line.isSet(noHeaderOption());
    QList<int> columns;
    for (const QString& value : line.values(numberColumnOption())) {
        const int column = SheetArguments::columnOf(*titles, hasTitleRow, value);
        if (column < 0)
            return line.usageError(
                QStringLiteral("the sheet \"%1\" has no column \"%2\" (its columns: %3)")
                    .arg(reader.sheetNames().at(*sheet), value,
                         titles->join(QStringLiteral(", "))));
        columns << column;
    }
    const std::optional<SheetTable> table = reader.ReadData(*sheet);
    if (!table) {
        Terminal::note(SheetArguments::unreadable(reader));
        return CommandLine::Failure;
    }
    RecipientImportReceiver receiver(app);
    receiver.importStarted();
    receiver.Insert_Values(
        ColumnImport::valuesOf(*table, columns, hasTitleRow ? 1 : 0, table->rows.size()));
    receiver.importFinished(table->rows.size());
    return std::nullopt;
}
