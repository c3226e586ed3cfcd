#pragma once

#include <QStringList>

class TerminalUiServices;

// `parvel-cli export`: builds the recipient list from a list file as `run` does and writes it
// through the main window's Export command, as a text file or a spreadsheet.
class ExportCommand {
public:
    static int run(const QStringList& args, TerminalUiServices& ui);
};
