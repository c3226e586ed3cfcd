/*
 * Runs the "parvel-cli exclusion" subcommands by driving the same Exclusion_Wizard the window
 * uses. run() picks a handler by the first word. Each handler builds a Subcommand, which owns the
 * subcommand's CommandLine and a wizard on the default data folder; it parses and counts the
 * arguments, loads the lists, then selects rows, sets texts and presses the wizard's buttons as a
 * user would. The result is read back from the wizard's screen, flags and lists, and turned into
 * exit code 0, 1 or 2.
 */
#include "ExclusionCommand.h"

#include "CommandLine.h"
#include "EventWait.h"
#include "SheetListSource.h"
#include "Terminal.h"
#include "TerminalUiServices.h"
#include "common/StringHelpers.h"
#include "spreadsheets/Import_Excel.h"
#include "stores/DataFolder.h"
#include "stores/ExclusionNumberExport.h"
#include "stores/Exclusion_Wizard.h"

#include <QCommandLineOption>
#include <QFileInfo>

#include <functional>

namespace {

// Printed when the subcommand is missing or is --help; each command's own --help comes from its
// CommandLine instead.
const QString Help = QStringLiteral(
    "Usage: parvel-cli exclusion COMMAND [ARGUMENTS]\n"
    "\n"
    "The exclusion lists of the data folder, kept as the exclusion wizard keeps them. The\n"
    "numbers of the applied lists are left out of 'parvel-cli run --exclude'.\n"
    "Exit status: 0 when done, 1 when a name or a number is refused by the wizard's rules,\n"
    "2 for bad arguments, a list that does not exist or a file that cannot be read or written.\n"
    "\n"
    "Commands:\n"
    "  list     print every list, one per line, marked \"applied\" or \"available\"\n"
    "  show     print the numbers of a list\n"
    "  create   make a new list from the numbers of a text, CSV, RTF or xlsx file\n"
    "  add      add numbers to a list\n"
    "  remove   take numbers out of a list\n"
    "  apply    leave the numbers of lists out when sending\n"
    "  unapply  stop leaving the numbers of lists out\n"
    "  delete   delete a list and its numbers\n"
    "  export   write the numbers of a list to a text file or a workbook\n"
    "\n"
    "'parvel-cli exclusion COMMAND --help' describes a command.");

// The marks that list prints after a tab, one per list.
const QString AppliedMark = QStringLiteral("applied");
const QString AvailableMark = QStringLiteral("available");

// One subcommand: its arguments, then the wizard it drives.
class Subcommand {
public:
    Subcommand(const QString& name, const QString& synopsis, const QString& description)
        : m_name(name)
        , m_line(QStringLiteral("exclusion ") + name, QStringLiteral("exclusion ") + synopsis,
                 description)
        , m_wizard(DataFolder(DataFolder::defaultApplicationFolder())) {}

    CommandLine& line() { return m_line; }
    Exclusion_Wizard& wizard() { return m_wizard; }

    // Parses the arguments and checks how many positional ones there are; nothing when the
    // command should run, otherwise the exit code.
    std::optional<int> parse(const QStringList& args, int least, int most = -1) {
        // --help and argument errors end the command here, before the lists are loaded.
        if (const auto exit = m_line.parse(args))
            return exit;
        const qsizetype count = m_line.positionalArguments().size();
        // A most of -1 means no upper bound: add calls parse(args, 2), so "add L 123 456" passes
        // and "add L" is refused.
        if (count < least || (most >= 0 && count > most))
            return m_line.usageError(QStringLiteral("wrong number of arguments"));
        // Loading comes only after the counts pass, and every row index used later refers to the
        // lists loaded here.
        m_wizard.LoadItems_Ex_Numbers();
        return std::nullopt;
    }

    QStringList arguments() const { return m_line.positionalArguments(); }

    // The one argument NAME, an existing list; nothing when it names one, whose row is then
    // row(), otherwise the exit code.
    std::optional<int> parseList(const QStringList& args) {
        addNameArgument();
        if (const auto exit = parse(args, 1, 1))
            return exit;
        // The row stays -1 when the name is unknown, and availableRow has already printed why.
        m_row = availableRow(arguments().first());
        if (m_row < 0)
            return CommandLine::BadArguments;
        return std::nullopt;
    }
    int row() const { return m_row; }

    // The arguments NAME NUMBER...; nothing when the list is open on the number-editing screen,
    // otherwise the exit code.
    std::optional<int> parseListWithNumbers(const QStringList& args,
                                            const QString& numbersDescription) {
        addNameArgument();
        // The numbers follow NAME, so at least two positional arguments are required.
        m_line.addPositionalArguments(QStringLiteral("NUMBER"), numbersDescription,
                                      QStringLiteral("NUMBER..."));
        if (const auto exit = parse(args, 2))
            return exit;
        if (!openList(arguments().first()))
            return CommandLine::BadArguments;
        return std::nullopt;
    }

    // Prints the refusal and returns BadArguments.
    int refuse(const QString& message) const {
        Terminal::err(QStringLiteral("parvel-cli exclusion %1: %2").arg(m_name, message));
        return CommandLine::BadArguments;
    }

    // The row of a list in the wizard's available lists; -1 after telling the user.
    int availableRow(const QString& name) const {
        // Names are matched exactly, case included.
        const int row = static_cast<int>(m_wizard.m_exclusion_list_Data().indexOf(name));
        if (row < 0)
            refuse(QStringLiteral("no exclusion list is named \"%1\"").arg(name));
        return row;
    }

    // Opens a list on the number-editing screen, as Update does; false after telling the user.
    bool openList(const QString& name) {
        const int row = availableRow(name);
        if (row < 0)
            return false;
        // Selecting the one row and pressing Update is how the window opens a list for editing;
        // success is judged by the screen the wizard moves to.
        m_wizard.setSelectedAvailable({row});
        m_wizard.Update_Btn();
        return m_wizard.screen == Exclusion_Wizard::Screen::Numbers;
    }

    // Finish on the number-editing screen; the wizard tells why it could not save.
    int finish() {
        // Finish saves and returns to the lists screen, so staying on the numbers screen means the
        // wizard refused.
        m_wizard.Finish_Btn();
        if (m_wizard.screen != Exclusion_Wizard::Screen::Lists)
            return m_wizard.m_ex_num_list_Data().isEmpty() ? CommandLine::Failure
                                                           : CommandLine::BadArguments;
        return CommandLine::Success;
    }

private:
    void addNameArgument() {
        // Registered as a variadic argument, so the counting is left to Subcommand::parse.
        m_line.addPositionalArguments(QStringLiteral("NAME"), QStringLiteral("The list."),
                                      QStringLiteral("NAME"));
    }

    QString m_name;
    CommandLine m_line;
    Exclusion_Wizard m_wizard;
    int m_row = -1;
};

int listCommand(const QStringList& args) {
    Subcommand command(QStringLiteral("list"), QStringLiteral("list"),
                       QStringLiteral("Prints every exclusion list in the wizard's order, with "
                                      "a tab and \"applied\" or \"available\"."));
    // list accepts no positional argument at all.
    if (const auto exit = command.parse(args, 0, 0))
        return *exit;
    const Exclusion_Wizard& wizard = command.wizard();
    for (const QString& name : wizard.m_exclusion_list_Data()) {
        const bool applied = wizard.m_applied_axclusion_list_Data().contains(name);
        // For example "Customers\tapplied".
        Terminal::out(name + u'\t' + (applied ? AppliedMark : AvailableMark));
    }
    return CommandLine::Success;
}

int showCommand(const QStringList& args) {
    Subcommand command(QStringLiteral("show"), QStringLiteral("show NAME"),
                       QStringLiteral("Prints the numbers of the list, one per line."));
    if (const auto exit = command.parseList(args))
        return *exit;
    // The numbers come from the store by name, as saved, not from the editing screen.
    for (const QString& number : command.wizard().lists().listNumbers(command.arguments().first()))
        Terminal::out(number);
    return CommandLine::Success;
}

int createCommand(const QStringList& args, TerminalUiServices& ui) {
    Subcommand command(
        QStringLiteral("create"),
        QStringLiteral("create NAME --from FILE [--sheet S] [--number-column COL]... "
                       "[--no-header]"),
        QStringLiteral("Makes a new list of the numbers of a text, CSV, RTF or xlsx file, read as "
                       "the wizard's Load reads it: numbers that are not valid or repeat are left "
                       "out. Of a workbook, the numbers of the --number-column columns of the "
                       "sheet (the first, or --sheet) are read, the first row being titles unless "
                       "--no-header. A name is at most 50 characters and names no path."));
    // NAME is registered by hand here because the list does not exist yet, and parseList would
    // refuse an unknown name.
    command.line().addPositionalArguments(
        QStringLiteral("NAME"), QStringLiteral("The new list's name."), QStringLiteral("NAME"));
    const QCommandLineOption from(QStringLiteral("from"),
                                  QStringLiteral("The file of numbers (txt, csv, rtf or xlsx)."),
                                  QStringLiteral("FILE"));
    const QList<QCommandLineOption> workbookOptions =
        SheetListSource::columnOptions(QStringLiteral("number-column"), QStringLiteral("numbers"));
    // The option at index 1 of columnOptions is the one passed on as the number column.
    const QCommandLineOption& numberColumn = workbookOptions.at(1);
    command.line().addOption(from);
    command.line().addOptions(workbookOptions);
    if (const auto exit = command.parse(args, 1, 1))
        return *exit;
    const QString file = command.line().value(from);
    // The parser gives an empty value when --from is absent, so this check also covers a missing
    // option.
    if (file.isEmpty())
        return command.line().usageError(QStringLiteral("--from FILE is required"));
    // SheetListSource decides whether the workbook options fit this file; a returned exit code
    // means it has already reported the problem.
    if (const auto exit =
            SheetListSource::check(command.line(), file, workbookOptions, numberColumn))
        return *exit;
    if (!QFileInfo(file).isFile())
        return command.refuse(QStringLiteral("cannot read \"%1\"").arg(file));
    const QString name = command.arguments().first();
    // The length is checked here, before the wizard sees the name.
    if (name.size() > ExclusionLists::MaxNameLength)
        return command.refuse(
            QStringLiteral("a name is at most %1 characters").arg(ExclusionLists::MaxNameLength));

    Exclusion_Wizard& wizard = command.wizard();
    // New, then the name, then Continue, the window's order for a new list; the wizard applies its
    // name rules on Continue and stays off the numbers screen when it refuses.
    wizard.AddNew_Btn();
    wizard.setListNameText(name);
    wizard.OnContinue();
    if (wizard.screen != Exclusion_Wizard::Screen::Numbers)
        return CommandLine::Failure;
    // The importer has to outlive the load, so it lives on the stack for the rest of the command.
    Import_Excel import;
    wizard.setSpreadsheetImport(&import);
    std::optional<int> sheetExit;
    // The import window's questions are answered from the options, and a problem found there is
    // left in sheetExit for importOutcome to report.
    SheetListSource::answerImportWindow(ui, command.line(), file, numberColumn, sheetExit);
    wizard.setFilePath(file);
    wizard.Load_File_Btn();
    // Loading finishes through the event loop; the wait returns once loadingFile has cleared after
    // a changed() signal.
    EventWait::until(&wizard, SIGNAL(changed()), [&] { return !wizard.loadingFile; });
    if (const auto exit = SheetListSource::importOutcome(import, sheetExit))
        return *exit;
    // A file with no valid number leaves nothing to save, so the exit is 1.
    if (wizard.m_ex_num_list_Data().isEmpty())
        return CommandLine::Failure;
    const int status = command.finish();
    if (status == CommandLine::Success)
        Terminal::note(QStringLiteral("list \"%1\" created with %2 numbers")
                           .arg(wizard.m_exclusion_list_Data().last())
                           .arg(wizard.lists().listNumbers(name).size()));
    return status;
}

int addCommand(const QStringList& args) {
    Subcommand command(QStringLiteral("add"), QStringLiteral("add NAME NUMBER..."),
                       QStringLiteral("Adds numbers to the list as typed into the wizard: "
                                      "spaces and hyphens go, a \"+\" may only lead, and a "
                                      "number already in the list is refused. The numbers "
                                      "accepted are saved even when others are refused."));
    if (const auto exit = command.parseListWithNumbers(args, QStringLiteral("The numbers to add.")))
        return *exit;
    const QStringList arguments = command.arguments();
    Exclusion_Wizard& wizard = command.wizard();
    bool refused = false;
    // Each number is typed into the field and added on its own, as a user would add it.
    for (const QString& number : arguments.mid(1)) {
        // Comparing the list's size before and after each press shows whether that number was
        // accepted.
        const qsizetype before = wizard.m_ex_num_list_Data().size();
        wizard.setNumberText(number);
        // The field keeps at most 20 characters, so a longer argument comes back shortened and is
        // refused without pressing Add.
        if (wizard.numberText != number) {
            Terminal::note(QStringLiteral("\"%1\": a number is at most 20 characters").arg(number));
            refused = true;
            continue;
        }
        wizard.Add_Number_Btn();
        // Add leaves the list unchanged for a number it refuses, such as one already in the list.
        if (wizard.m_ex_num_list_Data().size() == before) {
            Terminal::note(QStringLiteral("\"%1\" not added").arg(number));
            refused = true;
        }
    }
    if (!wizard.back_flag)
        return CommandLine::Failure;
    const int status = command.finish();
    // Accepted numbers are saved even so: "add L 123 123" adds 123 once when L lacked it, then
    // ends with exit 1 for the repeat.
    return status == CommandLine::Success && refused ? CommandLine::Failure : status;
}

int removeCommand(const QStringList& args) {
    Subcommand command(QStringLiteral("remove"), QStringLiteral("remove NAME NUMBER..."),
                       QStringLiteral("Takes numbers, written as the list holds them, out of "
                                      "the list. A list keeps at least one number: use delete "
                                      "for the whole list."));
    if (const auto exit =
            command.parseListWithNumbers(args, QStringLiteral("The numbers to take out.")))
        return *exit;
    const QStringList arguments = command.arguments();
    Exclusion_Wizard& wizard = command.wizard();
    QList<int> rows;
    for (const QString& number : arguments.mid(1)) {
        // A number must match its stored form exactly, since no cleaning is done here.
        const qsizetype row = wizard.m_ex_num_list_Data().indexOf(number);
        // One unknown number refuses the whole command before any number is removed.
        if (row < 0)
            return command.refuse(QStringLiteral("\"%1\" is not in the list").arg(number));
        rows << static_cast<int>(row);
    }
    // All rows are selected together and removed with a single press.
    wizard.setSelectedNumbers(rows);
    wizard.Remove_Number_Btn();
    // If the removal leaves the list empty and the wizard stays on the numbers screen, finish()
    // reports exit 1.
    return command.finish();
}

// apply and unapply: the lists' rows are chosen, the button pressed, the applied lists saved.
int appliedCommand(const QStringList& args, bool apply) {
    const QString name = apply ? QStringLiteral("apply") : QStringLiteral("unapply");
    Subcommand command(name, name + QStringLiteral(" NAME..."),
                       apply ? QStringLiteral("Puts lists under 'Exclude when sending SMS' and "
                                              "saves it; a list applied already stays so.")
                             : QStringLiteral("Takes lists from 'Exclude when sending SMS' and "
                                              "saves it."));
    command.line().addPositionalArguments(QStringLiteral("NAME"), QStringLiteral("The lists."),
                                          QStringLiteral("NAME..."));
    if (const auto exit = command.parse(args, 1))
        return *exit;
    Exclusion_Wizard& wizard = command.wizard();
    QList<int> rows;
    for (const QString& list : command.arguments()) {
        // apply picks rows among all lists, while unapply picks rows in the applied lists, whose
        // order is their own.
        if (apply) {
            const int row = command.availableRow(list);
            if (row < 0)
                return CommandLine::BadArguments;
            rows << row;
        } else {
            const qsizetype row = wizard.m_applied_axclusion_list_Data().indexOf(list);
            if (row < 0)
                return command.refuse(QStringLiteral("\"%1\" is not applied").arg(list));
            rows << static_cast<int>(row);
        }
    }
    if (apply) {
        wizard.setSelectedAvailable(rows);
        wizard.Add_List_Btn();
    } else {
        wizard.setSelectedApplied(rows);
        wizard.Remove_List_Btn();
    }
    if (!wizard.update_app_ex)
        return CommandLine::Success; // every list was applied already
    // An update_app_ex still set after saving counts as a failed save and gives exit 2.
    wizard.Save_Applied_Btn();
    return wizard.update_app_ex ? CommandLine::BadArguments : CommandLine::Success;
}

int deleteCommand(const QStringList& args) {
    Subcommand command(QStringLiteral("delete"), QStringLiteral("delete NAME"),
                       QStringLiteral("Deletes the list: its name leaves the lists and the "
                                      "applied lists, and its numbers are deleted."));
    if (const auto exit = command.parseList(args))
        return *exit;
    Exclusion_Wizard& wizard = command.wizard();
    // The row comes from parseList, so it indexes the lists loaded for this command.
    wizard.setSelectedAvailable({command.row()});
    wizard.Delete_Btn();
    // Success is judged by the name having left the lists, not by anything Delete_Btn returns.
    const bool deleted = !wizard.m_exclusion_list_Data().contains(command.arguments().first());
    return deleted ? CommandLine::Success : CommandLine::BadArguments;
}

int exportCommand(const QStringList& args) {
    Subcommand command(
        QStringLiteral("export"), QStringLiteral("export NAME --out FILE"),
        QStringLiteral("Writes the numbers of the list as the wizard's Export does: a workbook "
                       "under the title \"Exclusion Number\" when the name ends in .xlsx, "
                       "otherwise a text file whose name ends in .txt (added when missing). "
                       "Prints the path written."));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The file to write."),
                                 QStringLiteral("FILE"));
    command.line().addOption(out);
    if (const auto exit = command.parseList(args))
        return *exit;
    // --out is checked after the list, so an unknown list is reported first.
    if (command.line().value(out).isEmpty())
        return command.line().usageError(QStringLiteral("--out FILE is required"));
    const QStringList numbers = command.wizard().lists().listNumbers(command.arguments().first());
    if (numbers.isEmpty())
        return command.refuse(QStringLiteral("the list holds no number"));
    // exportPath settles the final name: "out" becomes "out.txt", while "book.xlsx" stays a
    // workbook.
    const QString path = ExclusionNumberExport::exportPath(command.line().value(out));
    if (!ExclusionNumberExport::write(path, numbers))
        return command.refuse(QStringLiteral("cannot write \"%1\"").arg(path));
    // The path that was actually written is printed, so a script can pick it up.
    Terminal::out(path);
    return CommandLine::Success;
}

} // namespace

int ExclusionCommand::run(const QStringList& args, TerminalUiServices& ui) {
    // No subcommand at all is a usage error: the help goes to standard error and the exit is 2.
    if (args.isEmpty()) {
        Terminal::err(Help);
        return CommandLine::BadArguments;
    }
    QStringList rest = args;
    const QString sub = rest.takeFirst();
    // Help that was asked for goes to standard output with exit 0.
    if (sub == QLatin1String("--help") || sub == QLatin1String("-h")) {
        Terminal::out(Help);
        return CommandLine::Success;
    }
    // Only create needs the terminal's UI services, so it is bound through a lambda that captures
    // ui by reference; apply and unapply share appliedCommand.
    const QHash<QString, std::function<int(const QStringList&)>> commands = {
        {QStringLiteral("list"), listCommand},
        {QStringLiteral("show"), showCommand},
        {QStringLiteral("create"), [&ui](const QStringList& a) { return createCommand(a, ui); }},
        {QStringLiteral("add"), addCommand},
        {QStringLiteral("remove"), removeCommand},
        {QStringLiteral("apply"), [](const QStringList& a) { return appliedCommand(a, true); }},
        {QStringLiteral("unapply"), [](const QStringList& a) { return appliedCommand(a, false); }},
        {QStringLiteral("delete"), deleteCommand},
        {QStringLiteral("export"), exportCommand},
    };
    const auto command = commands.constFind(sub);
    if (command == commands.constEnd()) {
        Terminal::err(QStringLiteral("parvel-cli exclusion: unknown command \"%1\"").arg(sub));
        Terminal::err(QStringLiteral("Try 'parvel-cli exclusion --help'."));
        return CommandLine::BadArguments;
    }
    // The handler gets the arguments that follow the subcommand word.
    return (*command)(rest);
}
