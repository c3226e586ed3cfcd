/*
 * Reads the recipient numbers for the sending commands from a list file. The check functions
 * forbid sheet options on a file that is not a workbook, and require at least one column option on
 * a workbook. Loading takes one of two paths. When the sheet also brings messages, loading is
 * handed to SheetMessageSource. Otherwise a modal handler is registered for the column import
 * window; it makes the choices of the options (sheet, title row, columns) and presses OK or
 * Cancel. importOutcome then turns the window's read error, or the handler's exit code, into the
 * result. The handler has to be registered before Open_excel_Wnd is called.
 */
#include "SheetListSource.h"

#include "CommandLine.h"
#include "SheetArguments.h"
#include "SheetMessageSource.h"
#include "Terminal.h"
#include "TerminalUiServices.h"
#include "app/ParvelAppDelegate.h"
#include "app/RecipientImportReceiver.h"
#include "spreadsheets/Import_Excel.h"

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

// The message options are included here so that a list that is not a workbook rejects them as
// well.
QList<QCommandLineOption> SheetListSource::options() {
    return {SheetArguments::sheetOption(), numberColumnOption(), noHeaderOption(),
            SheetMessageSource::messageColumnOption(), SheetMessageSource::templateOption()};
}

// values is written into both help texts, for example "numbers", so other commands can reuse the
// same sheet, column and no-header options for their own files.
QList<QCommandLineOption> SheetListSource::columnOptions(const QString& columnName,
                                                         const QString& values) {
    return {SheetArguments::sheetOption(),
            QCommandLineOption(columnName,
                               QStringLiteral("With an .xlsx file: a column of %1, by its letters "
                                              "(A, AB) or its title; repeat the option for more "
                                              "columns.")
                                   .arg(values),
                               QStringLiteral("COL")),
            QCommandLineOption(QStringLiteral("no-header"),
                               QStringLiteral("With an .xlsx file: the first row holds %1 too, "
                                              "not column titles.")
                                   .arg(values))};
}

std::optional<int> SheetListSource::check(const CommandLine& line, const QString& list) {
    // The sheet and number-column checks run first; the message-column checks are reached only
    // when those pass.
    if (const auto exit = check(line, list, options(), numberColumnOption()))
        return exit;
    return SheetMessageSource::check(line);
}

std::optional<int> SheetListSource::check(const CommandLine& line, const QString& path,
                                          const QList<QCommandLineOption>& sheetOptions,
                                          const QCommandLineOption& columns) {
    const bool workbook = SheetArguments::isWorkbook(path);
    if (!workbook) {
        // Any sheet option given with a path that is not .xlsx is a usage error naming the
        // option's first name, for example "--sheet goes with an .xlsx list only".
        for (const QCommandLineOption& option : sheetOptions) {
            if (line.isSet(option))
                return line.usageError(QStringLiteral("--%1 goes with an .xlsx list only")
                                           .arg(option.names().first()));
        }
        return std::nullopt;
    }
    if (line.values(columns).isEmpty())
        return line.usageError(QStringLiteral("give at least one --%1 with an .xlsx list")
                                   .arg(columns.names().first()));
    return std::nullopt;
}

std::optional<int> SheetListSource::loadNumbers(ParvelAppDelegate& app, TerminalUiServices& ui,
                                                const CommandLine& line, const QString& path) {
    // When the sheet brings messages, the whole load is delegated, with the number column and
    // whether the first row holds titles.
    if (SheetMessageSource::bringsMessages(line))
        return SheetMessageSource::loadEntries(app, ui, line, path, numberColumnOption(),
                                               !line.isSet(noHeaderOption()));
    std::optional<int> exit;
    // exit is captured by reference and written during Open_excel_Wnd, so it is read only
    // afterwards in importOutcome.
    answerImportWindow(ui, line, path, numberColumnOption(), exit);
    RecipientImportReceiver receiver(app.recipients());
    app.importExcel().Open_excel_Wnd(path, Import_Excel::RecipientsMode, receiver);
    return importOutcome(app.importExcel(), exit);
}

void SheetListSource::answerImportWindow(TerminalUiServices& ui, const CommandLine& line,
                                         const QString& path,
                                         const QCommandLineOption& columnOption,
                                         std::optional<int>& exit) {
    // The column import window, with the choices of the options made as a user would make them.
    ui.setModalHandler("Import_Excel", [&exit, &line, path, columnOption](QObject* controller) {
        Import_Excel& window = *static_cast<Import_Excel*>(controller);
        const std::optional<int> sheet = SheetArguments::sheetOf(
            line, window.sheetItems, path, line.value(SheetArguments::sheetOption()));
        // An unknown sheet sets BadArguments but still falls through to the title-row setting; the
        // window is then cancelled below. A matching sheet leaves the window's current choice
        // untouched.
        if (!sheet) {
            exit = CommandLine::BadArguments;
        } else if (*sheet != window.selectedSheet) {
            window.comboBoxSelectionDidChange(*sheet);
        }
        // A read error sets Failure here, but the error itself is printed later, once, by
        // importOutcome.
        if (!exit && !window.readError().isEmpty())
            exit = CommandLine::Failure;
        const bool hasTitleRow = !line.isSet(noHeaderOption());
        window.setContainsHeader(hasTitleRow);
        QStringList titles;
        for (const Import_Excel::ColumnRow& row : window.ListData)
            titles << row.Extension;
        // Any earlier exit skips column selection entirely.
        const QStringList columns = exit ? QStringList() : line.values(columnOption);
        for (const QString& value : columns) {
            const int column = SheetArguments::columnOf(titles, hasTitleRow, value);
            if (column < 0) {
                // Selection stops at the first unknown column. Columns ticked before it stay
                // ticked, but the window is cancelled right after.
                exit = line.usageError(
                    QStringLiteral("the sheet \"%1\" has no column \"%2\" (its columns: %3)")
                        .arg(window.sheetItems.at(window.selectedSheet), value,
                             titles.join(QStringLiteral(", "))));
                break;
            }
            window.setColumnState(column, true);
        }
        // A cancelled window answers the modal call with 0, and the stored exit carries the real
        // outcome.
        if (exit) {
            window.CancelPressed();
            return 0;
        }
        window.OKPressed();
        return window.resultCode();
    });
}

std::optional<int> SheetListSource::importOutcome(const Import_Excel& import,
                                                  const std::optional<int>& exit) {
    // A read error takes precedence over the handler's exit and is reported as Failure (exit 1).
    const QString readError = import.readError();
    if (!readError.isEmpty()) {
        Terminal::note(readError);
        return CommandLine::Failure;
    }
    return exit;
}
