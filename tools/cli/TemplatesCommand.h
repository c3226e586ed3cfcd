#pragma once

#include <QStringList>

class TerminalUiServices;

// `parvel-cli templates`: lists the templates, adds one, imports a file of them or exports
// them, on the templates window's controller and the same templates file.
class TemplatesCommand {
public:
    static int run(const QStringList& args, TerminalUiServices& ui);
};
