#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <optional>

class CommandLine;
class ImportReceiver;
class Import_Excel;
class ParvelAppDelegate;
class TerminalUiServices;

// An xlsx workbook as the list of `parvel-cli run`: the main window's column import window,
// its sheet, title-row box and ticked columns chosen by the options ("--sheet",
// "--number-column", "--no-header"), every admitted number getting the composer's message; or,
// with "--message-column" or "--template", the spreadsheet wizard (SheetMessageSource).
class SheetListSource {
public:
    static QList<QCommandLineOption> options();
    // "--sheet", the column option columnName and "--no-header" of a command that reads values
    // (such as "numbers") from the columns of an .xlsx file.
    static QList<QCommandLineOption> columnOptions(const QString& columnName,
                                                   const QString& values);
    // Whether the workbook options fit the list file; the exit code when they do not.
    static std::optional<int> check(const CommandLine& line, const QString& list);
    // The same for any command reading a workbook's columns: "--sheet", the column option
    // columns and "--no-header" among sheetOptions.
    static std::optional<int> check(const CommandLine& line, const QString& path,
                                    const QList<QCommandLineOption>& sheetOptions,
                                    const QCommandLineOption& columns);
    // Imports the chosen columns into the recipient list; the exit code when the workbook,
    // the sheet or a column cannot be used.
    static std::optional<int> loadNumbers(ParvelAppDelegate& app, TerminalUiServices& ui,
                                          const CommandLine& line, const QString& path);

    // Answers the column import window of the workbook at path, when it opens, with the sheet,
    // the title-row box ("--no-header") and the ticked columns of the option columns, as a user
    // would; exit gets the exit code when they cannot be used. exit must outlive the import.
    static void answerImportWindow(TerminalUiServices& ui, const CommandLine& line,
                                   const QString& path, const QCommandLineOption& columns,
                                   std::optional<int>& exit);
    // After the import: the exit code when the workbook, the sheet or a column could not be
    // used; nothing when the columns were imported.
    static std::optional<int> importOutcome(const Import_Excel& import,
                                            const std::optional<int>& exit);
};
