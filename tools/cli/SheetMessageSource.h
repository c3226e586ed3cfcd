#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <optional>

class CommandLine;
class ParvelAppDelegate;
class TerminalUiServices;

// An xlsx workbook whose rows bring their own messages, as the list of `parvel-cli run`: the
// main window's spreadsheet wizard, driven as a user at it would, with the choices of the
// options. "--message-column COL": each number of the --number-column gets the message of its
// row in that column. "--template TEXT": each number of the --number-column columns gets the
// text with the placeholders "<COL-1>" to "<COL-10>" replaced by its row's values.
class SheetMessageSource {
public:
    static QCommandLineOption messageColumnOption();
    static QCommandLineOption templateOption();
    // Whether the options ask for messages from the sheet.
    static bool bringsMessages(const CommandLine& line);
    // Whether the message options fit together; the exit code when they do not.
    static std::optional<int> check(const CommandLine& line);
    // Fills the recipient list through the wizard; the exit code when the workbook, the sheet,
    // a column or the template cannot be used.
    static std::optional<int> loadEntries(ParvelAppDelegate& app, TerminalUiServices& ui,
                                          const CommandLine& line, const QString& path,
                                          const QCommandLineOption& numberColumn, bool hasTitleRow);
};
