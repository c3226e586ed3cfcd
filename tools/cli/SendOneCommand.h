#pragma once

#include <QStringList>

class TerminalUiServices;

// `parvel-cli send`: one message through one device, sent the way the connection wizard sends
// its test message (the device is found, opened, checked and prepared in its mode first).
class SendOneCommand {
public:
    static int run(const QStringList& args, TerminalUiServices& ui);
};
