#pragma once

#include <QStringList>

class TerminalUiServices;

// `parvel-cli probe`: the automated connection test of one device, opened from the connection
// wizard as a user would: one test message per combination of SMS mode and service centre the
// device could use, each case's status printed.
class ProbeCommand {
public:
    static int run(const QStringList& args, TerminalUiServices& ui);
};
