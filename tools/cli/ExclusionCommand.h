#pragma once

#include <QStringList>

class TerminalUiServices;

// `parvel-cli exclusion`: the exclusion lists wizard for scripts. Each subcommand presses the
// wizard's buttons as a user would, so the names, numbers, questions and files are the
// wizard's own; refusals are printed on standard error.
class ExclusionCommand {
public:
    static int run(const QStringList& args, TerminalUiServices& ui);
};
