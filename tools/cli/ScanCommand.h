#pragma once

#include <QStringList>

class TerminalUiServices;

// `parvel-cli scan`: the connection wizard's device scan, one line (or JSON object) per device.
class ScanCommand {
public:
    static int run(const QStringList& args, TerminalUiServices& ui);
};
