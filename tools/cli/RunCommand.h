#pragma once

#include <QStringList>

class TerminalUiServices;

// `parvel-cli run`: a whole sending run, driven through the main window's controller, the
// connection wizard, the Send command and the sending window's controller as a user would.
class RunCommand {
public:
    static int run(const QStringList& args, TerminalUiServices& ui);
};
