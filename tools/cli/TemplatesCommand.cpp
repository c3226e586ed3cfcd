#include "TemplatesCommand.h"

#include "CommandLine.h"
#include "Terminal.h"
#include "TerminalUiServices.h"
#include "stores/DataFolder.h"
#include "stores/Templates.h"
#include "stores/UpdateTemp.h"

namespace {

const QStringList Actions = {QStringLiteral("list"), QStringLiteral("add"),
                             QStringLiteral("import")};

const QString Description = QStringLiteral(
    "Works on the templates of the data folder, as the templates window does.\n"
    "\n"
    "Actions:\n"
    "  list         print every template, one a line (a line break inside one as \\n)\n"
    "  add TEXT     add TEXT (trimmed, at most 1600 characters) unless it exists already\n"
    "  import FILE  add the templates of a text, CSV or RTF file: one a line, or one a field\n"
    "               of a CSV file; a text export of the templates reads back as them");

int list(Templates& templates) {
    for (QString text : templates.nsTemplateListData())
        Terminal::out(text.replace(QLatin1Char('\n'), QStringLiteral("\\n")));
    return CommandLine::Success;
}

int add(Templates& templates, TerminalUiServices& ui, const QString& text) {
    UpdateTemp& editor = templates.editor();
    int code = 0;
    ui.setModalHandler(UpdateTemp::staticMetaObject.className(), [&](QObject*) {
        QObject::connect(&editor, &UpdateTemp::finished, [&code](int c) { code = c; });
        editor.textDidChange(text);
        editor.OKPressed();
        return code;
    });
    templates.AddNew_Btn();
    if (code != 1)
        return CommandLine::Failure;
    return templates.Write_Template_file() ? CommandLine::Success : CommandLine::Failure;
}

int import(Templates& templates, const QString& path) {
    const qsizetype before = templates.nsTemplateListData().size();
    if (!templates.importFile(path))
        return CommandLine::Failure;
    if (!templates.Write_Template_file()) {
        Terminal::note(QStringLiteral("the templates file could not be written"));
        return CommandLine::Failure;
    }
    Terminal::note(
        QStringLiteral("%1 templates added").arg(templates.nsTemplateListData().size() - before));
    return CommandLine::Success;
}

} // namespace

int TemplatesCommand::run(const QStringList& args, TerminalUiServices& ui) {
    CommandLine line(QStringLiteral("templates"),
                     QStringLiteral("templates list | add TEXT | import FILE"), Description);
    line.acceptPositionalArguments();
    if (const auto exit = line.parse(args))
        return *exit;
    const QStringList words = line.positionalArguments();
    if (words.isEmpty())
        return line.usageError(QStringLiteral("say what to do: ") +
                               Actions.join(QStringLiteral(", ")));
    const QString action = words.first();
    if (!Actions.contains(action))
        return line.usageError(QStringLiteral("unknown action \"%1\"").arg(action));
    const bool takesArgument = action != QLatin1String("list");
    if (words.size() != (takesArgument ? 2 : 1))
        return line.usageError(takesArgument ? QStringLiteral("%1 takes one argument").arg(action)
                                             : QStringLiteral("list takes no argument"));

    const DataFolder folder(DataFolder::defaultApplicationFolder());
    folder.ensureDataFiles();
    Templates templates(folder);
    templates.LoadItems_templates();
    if (action == QLatin1String("list"))
        return list(templates);
    if (action == QLatin1String("add"))
        return add(templates, ui, words.at(1));
    return import(templates, words.at(1));
}
