#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <optional>

class CommandLine;
class ParvelAppDelegate;
class TerminalUiServices;

// An xlsx workbook as the list of `parvel-cli run`: the main window's column import window,
// its sheet, title-row box and ticked columns chosen by the options ("--sheet",
// "--number-column", "--no-header"), every admitted number getting the composer's message; or,
// with "--message-column" or "--template", the spreadsheet wizard (SheetMessageSource).
class SheetListSource {
public:
    static QList<QCommandLineOption> options();
    // Whether the workbook options fit the list file; the exit code when they do not.
    static std::optional<int> check(const CommandLine& line, const QString& list);
    // Imports the chosen columns into the recipient list; the exit code when the workbook,
    // the sheet or a column cannot be used.
    static std::optional<int> loadNumbers(ParvelAppDelegate& app, TerminalUiServices& ui,
                                          const CommandLine& line, const QString& path);
};
