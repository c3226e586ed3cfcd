#pragma once

#include <QStringList>

class TerminalUiServices;

// `parvel-cli pin`: unlocks the SIM card of one phone with the PIN typed at the terminal, as the
// connection wizard offers to, and prints the phone's line once it is usable.
class PinCommand {
public:
    static int run(const QStringList& args, TerminalUiServices& ui);
};
