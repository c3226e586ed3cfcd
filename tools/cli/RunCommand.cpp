/*
 * Implements the run subcommand, which sends a list through the same application objects the
 * windows use. parse turns the arguments into an Arguments record, setOptions sets the main
 * window's controls from it, and ResumeArguments applies the pace and any resume. The list is then
 * loaded from a workbook, a plain list or a number,message .csv file. A dry run prints the rows at
 * that point. Otherwise modal handlers drive the connection wizard and the sending window,
 * Send_SMS_Btn starts the run, and after the threads are joined the rows, the device figures and
 * the optional report are written.
 */
#include "RunCommand.h"

#include "CommandLine.h"
#include "DeviceFiguresReport.h"
#include "DeviceReport.h"
#include "EventWait.h"
#include "InterruptWatcher.h"
#include "ListFile.h"
#include "MessageArguments.h"
#include "ResumeArguments.h"
#include "RowPrinter.h"
#include "SheetArguments.h"
#include "SheetListSource.h"
#include "SheetMessageSource.h"
#include "StatusReport.h"
#include "Terminal.h"
#include "TerminalUiServices.h"
#include "WizardDriver.h"
#include "app/ParvelAppDelegate.h"
#include "devices/Phone_List_Wnd.h"
#include "modem/SmsSubmission.h"
#include "sending/RunRows.h"
#include "sending/SMS_Sending.h"
#include "sending/SendCommand.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

const QString Synopsis = QStringLiteral(
    "run --port PATH [--port PATH ...] --list FILE [--message TEXT] [--mode pdu|text] "
    "[--smsc NUMBER] [--unicode] [--flash] [--skip-duplicates] [--exclude] [--pause-every N "
    "--pause-for TIME] [--save-sent-items] [--save-templates] [--json] [--dry-run] [--report FILE "
    "[--report-filter all|sent|unsent]] [--pace SECONDS]\n"
    "       parvel-cli run ... --list FILE.xlsx [--sheet S] --number-column COL "
    "[--number-column COL ...] [--no-header] --message TEXT|--message-column COL|--template "
    "TEXT\n"
    "       parvel-cli run --resume [--include-unknown] --port PATH [--port PATH ...] [--pace "
    "SECONDS] [--json] [--report FILE]");
const QString Description = QStringLiteral(
    "Sends a list through one or more devices (at most 32) as the application's sending window "
    "does: the devices are chosen as in the connection wizard, the Send command checks them, "
    "and each device takes the next free row until none is left.\n"
    "The list file is read as the application reads it: a .txt, .csv or .rtf file of numbers, "
    "each number getting the --message text. Without --message, a .csv file whose lines are "
    "number,message gives each number its own message. An .xlsx list is imported as the "
    "application's column import does: the numbers of the --number-column columns of the sheet "
    "(the first, or --sheet), the first row being titles unless --no-header, each number "
    "getting the --message text. With --message-column COL each number gets the message of its "
    "row in that column; with --template TEXT each number gets TEXT with <COL-1> to <COL-10> "
    "replaced by the values of the columns A to J of its row (a personalised message); both as "
    "the application's spreadsheet wizard does, which reads at most 50,000 rows and refuses the "
    "title row's cells as numbers.\n"
    "--dry-run builds the rows exactly as a run would (numbers admitted, duplicates skipped, "
    "excluded numbers marked, the messages) and prints them without any device; --port is not "
    "needed.\n"
    "Progress goes to standard error; at the end one line per row (number, device, status, "
    "message, separated by tabs; with --json one object per row) and a summary.\n"
    "Ctrl-C stops the run as the Stop button does; every row is still printed.\n"
    "With --report the run's status is also written to FILE exactly as the sending window's "
    "Export writes it; a filter that no row passes writes nothing, as in the window.\n"
    "Exit status: 0 when every row was sent (rows left out as duplicates or excluded numbers do "
    "not count against it) and the report, if any, was written; 1 otherwise, 2 for bad "
    "arguments.\n"
    "Every run keeps a journal in the data folder until it ends; after an interruption "
    "--resume sends the rows that have no outcome yet.");
// Looked up among the message-type chooser's items when --flash is given.
const QString NotificationType = QStringLiteral("Notification");

// Everything parse collected. The pause indexes stay -1 unless --pause-every and --pause-for were
// both given and both matched an item.
struct Arguments {
    QStringList ports;
    QString list;
    QString message;
    bool hasMessage = false;
    WizardDriver::Settings settings;
    bool unicode = false;
    bool flash = false;
    bool skipDuplicates = false;
    bool exclude = false;
    int pauseCountIndex = -1;
    int pauseTimeIndex = -1;
    bool saveSentItems = false;
    bool saveTemplates = false;
    bool json = false;
    bool dryRun = false;
    StatusReport report;
    ResumeArguments journal;
};

// The index of the item that reads like value (spaces do not matter), -1 when none does.
int itemIndex(const QStringList& items, const QString& value) {
    for (int i = 0; i < items.size(); ++i) {
        // simplified trims both ends and folds inner whitespace runs to one space, so "2  Minutes"
        // matches "2 Minutes". The comparison is still case-sensitive.
        if (items.at(i).simplified() == value.simplified())
            return i;
    }
    return -1;
}

// Builds the list of allowed values for an error message: each item simplified and quoted, joined
// by ", ", so items a and b give "a", "b".
QString choices(const QStringList& items) {
    QStringList shown;
    for (const QString& item : items)
        shown << QLatin1Char('"') + item.simplified() + QLatin1Char('"');
    return shown.join(QStringLiteral(", "));
}

// Rows skipped as duplicates or marked as excluded; these count as neither sent nor failed.
bool leftOutOnPurpose(const SendingRow& row) {
    return row.Status == SendingText::Skipped || row.Status == SendingText::Excluded;
}

// Prints every row and the summary; true when every row to be sent was sent.
bool report(const QList<SendingRow>& rows, bool json) {
    int sent = 0;
    int leftOut = 0;
    for (const SendingRow& row : rows) {
        if (row.Status == SmsSubmission::SentStatus)
            ++sent;
        else if (leftOutOnPurpose(row))
            ++leftOut;
        RowPrinter::print(row, json);
    }
    // Every row that was neither sent nor left out on purpose counts as failed: 10 rows with 7
    // sent and 2 left out give 1 failed.
    const int failed = int(rows.size()) - sent - leftOut;
    const QString summary = QStringLiteral("%1: %2 sent, %3 left out (duplicate or "
                                           "excluded), %4 not sent")
                                .arg(Terminal::counted(rows.size(), QStringLiteral("row")))
                                .arg(sent)
                                .arg(leftOut)
                                .arg(failed);
    // With --json standard output holds only row objects.
    if (json)
        Terminal::err(summary);
    else
        Terminal::out(summary);
    // An empty row list is never a success, even though nothing in it failed.
    return !rows.isEmpty() && failed == 0;
}

// Fills parsed; the exit status when the command ends here (help shown, bad arguments).
std::optional<int> parse(CommandLine& line, const QStringList& args, Arguments& parsed) {
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Device path of a phone or modem; repeat the "
                                                 "option for more devices (at most 32)."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption list(QStringLiteral("list"),
                                  QStringLiteral("The list of numbers (.txt, .csv or .rtf)."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption message(QStringLiteral("message"),
                                     QStringLiteral("The message every number gets."),
                                     QStringLiteral("TEXT"));
    const QCommandLineOption mode(
        QStringLiteral("mode"),
        QStringLiteral("SMS mode of every device: pdu or text (default: the mode the scan "
                       "found)."),
        QStringLiteral("pdu|text"));
    const QCommandLineOption smsc(QStringLiteral("smsc"),
                                  QStringLiteral("Custom service-centre number for every "
                                                 "device (default: each device's own)."),
                                  QStringLiteral("NUMBER"));
    const QCommandLineOption unicode(QStringLiteral("unicode"),
                                     QStringLiteral("Send Unicode (UCS-2) messages."));
    const QCommandLineOption flash(QStringLiteral("flash"),
                                   QStringLiteral("Send flash messages (Notification)."));
    const QCommandLineOption skip(QStringLiteral("skip-duplicates"),
                                  QStringLiteral("Leave out numbers already in the list."));
    const QCommandLineOption exclude(
        QStringLiteral("exclude"),
        QStringLiteral("Leave out the numbers of the applied exclusion lists "
                       "(see 'parvel-cli exclusion')."));
    const QCommandLineOption pauseEvery(
        QStringLiteral("pause-every"),
        QStringLiteral("Delayed delivery: pause after every N messages (%1).")
            .arg(ParvelAppDelegate::DelayedCountItems.join(QStringLiteral(", "))),
        QStringLiteral("N"));
    const QCommandLineOption pauseFor(
        QStringLiteral("pause-for"),
        QStringLiteral("Delayed delivery: how long to pause, e.g. \"2 Minutes\"."),
        QStringLiteral("TIME"));
    const QCommandLineOption sentItems(QStringLiteral("save-sent-items"),
                                       QStringLiteral("Keep every sent message as a sent item."));
    const QCommandLineOption templates(QStringLiteral("save-templates"),
                                       QStringLiteral("Keep every sent message as a template."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("One JSON object per row: number, message, "
                                                 "port, status."));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"),
                                    QStringLiteral("Print the rows a run would send, without any "
                                                   "device."));
    // The sheet, report and journal options share one parser with these, so a single parse call
    // sees all of them.
    line.addOptions({port, list, message, mode, smsc, unicode, flash, skip, exclude, pauseEvery,
                     pauseFor, sentItems, templates, json, dryRun});
    line.addOptions(SheetListSource::options());
    line.addOptions(parsed.report.options());
    line.addOptions(parsed.journal.options());
    if (const auto exit = line.parse(args))
        return *exit;
    // The report and journal options are read only after the parse succeeded, and either can end
    // the command with its own exit code.
    if (const auto exit = parsed.report.take(line))
        return *exit;
    if (const auto exit = parsed.journal.take(line))
        return *exit;

    parsed.dryRun = line.isSet(dryRun);
    parsed.ports = line.values(port);
    // A dry run needs no device, so --port may be left out only together with --dry-run.
    if (parsed.ports.isEmpty() && !parsed.dryRun)
        return line.usageError(QStringLiteral("give at least one --port"));
    // The count is checked before duplicates are removed.
    if (parsed.ports.size() > DeviceSelection::MaxDevices)
        return line.usageError(QStringLiteral("at most %1 devices can send at the same time")
                                   .arg(DeviceSelection::MaxDevices));
    // removeDuplicates returns how many entries it removed, so any repeated path is refused.
    if (parsed.ports.removeDuplicates() > 0)
        return line.usageError(QStringLiteral("a --port is given twice"));

    if (parsed.journal.resuming()) {
        // A resumed run takes its rows and messages from the journal, so these options are
        // refused.
        if (line.isSet(list) || line.isSet(message) || parsed.dryRun)
            return line.usageError(QStringLiteral("--resume sends the interrupted run's own "
                                                  "rows: no --list, --message or --dry-run"));
    } else {
        if (!line.isSet(list))
            return line.usageError(QStringLiteral("--list is missing"));
        parsed.list = line.value(list);
        if (!QFileInfo(parsed.list).isFile())
            return line.usageError(
                QStringLiteral("the list file %1 does not exist").arg(parsed.list));
        // The file extension decides how the list is read: as a plain list file, or as a workbook
        // handed to SheetListSource.
        if (!ListFile::isListFile(parsed.list) && !SheetArguments::isWorkbook(parsed.list))
            return line.usageError(
                QStringLiteral("the list file must be a .txt, .csv, .rtf or .xlsx file"));
        if (const auto exit = SheetListSource::check(line, parsed.list))
            return *exit;

        parsed.unicode = line.isSet(unicode);
        parsed.hasMessage = line.isSet(message);
        parsed.message = line.value(message);
        if (parsed.hasMessage) {
            const QString problem = MessageArguments::textProblem(QStringLiteral("--message"),
                                                                  parsed.message, parsed.unicode);
            if (!problem.isEmpty())
                return line.usageError(problem);
        } else if (!SheetMessageSource::bringsMessages(line) &&
                   QFileInfo(parsed.list).suffix().toLower() != QLatin1String("csv")) {
            return line.usageError(QStringLiteral("--message is missing (only a .csv list of "
                                                  "number,message lines brings its own messages)"));
        }
    }

    // An absent --mode gives an empty value, which modeOf turns into "" (keep the mode the scan
    // found). Only an unknown word gives no value.
    const std::optional<QString> chosenMode = MessageArguments::modeOf(line.value(mode));
    if (!chosenMode)
        return line.usageError(QStringLiteral("--mode must be pdu or text"));
    parsed.settings.mode = *chosenMode;
    // The cleaned number goes straight into the wizard settings that every device receives.
    if (line.isSet(smsc)) {
        const QString problem = MessageArguments::numberProblem(
            QStringLiteral("--smsc"), line.value(smsc), parsed.settings.smsc);
        if (!problem.isEmpty())
            return line.usageError(problem);
    }

    // One pause option without the other is refused.
    if (line.isSet(pauseEvery) != line.isSet(pauseFor))
        return line.usageError(QStringLiteral("--pause-every and --pause-for go together"));
    // Both values must match an item of the application's choosers, and the indexes found are what
    // setOptions selects.
    if (line.isSet(pauseEvery)) {
        parsed.pauseCountIndex =
            itemIndex(ParvelAppDelegate::DelayedCountItems, line.value(pauseEvery));
        if (parsed.pauseCountIndex < 0)
            return line.usageError(QStringLiteral("--pause-every must be one of %1")
                                       .arg(choices(ParvelAppDelegate::DelayedCountItems)));
        parsed.pauseTimeIndex =
            itemIndex(ParvelAppDelegate::DelayedTimeItems, line.value(pauseFor));
        if (parsed.pauseTimeIndex < 0)
            return line.usageError(QStringLiteral("--pause-for must be one of %1")
                                       .arg(choices(ParvelAppDelegate::DelayedTimeItems)));
    }
    parsed.flash = line.isSet(flash);
    parsed.skipDuplicates = line.isSet(skip);
    parsed.exclude = line.isSet(exclude);
    parsed.saveSentItems = line.isSet(sentItems);
    parsed.saveTemplates = line.isSet(templates);
    parsed.json = line.isSet(json);
    return std::nullopt;
}

// The main window's check boxes, choosers and composer as the user would set them.
void setOptions(ParvelAppDelegate& app, const Arguments& arguments) {
    // Each control is set through the field or setter the window uses, and notifyChanged is called
    // once after all of them.
    app.recipients()._Skip_Duplicate_Chk = arguments.skipDuplicates;
    app.Exclusion_Chk(arguments.exclude);
    app._Save_Sent_Item_Chk = arguments.saveSentItems;
    app._Save_Templates_Chk = arguments.saveTemplates;
    app.Unicode_Chk(arguments.unicode);
    // Selects the Notification entry of the message-type chooser by its position among the items.
    if (arguments.flash)
        app.selectMessageType(int(app._Msg_TypeComboBox.items.indexOf(NotificationType)));
    if (arguments.pauseCountIndex >= 0) {
        app.Delayed_Delivery_Chk(true);
        // pauseTimeIndex is valid here because parse fills both indexes or neither.
        app._delayed_msg_count_combo.selected = arguments.pauseCountIndex;
        app._delayed_time_combo.selected = arguments.pauseTimeIndex;
    }
    // Without --message the composer is left alone, and the messages come from the list.
    if (arguments.hasMessage)
        app.textDidChange(arguments.message);
    app.notifyChanged();
}

// The rows as a run would start them, printed as a run prints its rows.
int dryRun(ParvelAppDelegate& app, bool json) {
    // Builds the rows with RunRows::build from the same recipients and Send command options a run
    // uses, without any device. Always returns Success.
    SendingRowList rows;
    RunRows::build(app.recipients().nsListDataObject, app.sendCommand().takeOptions(), rows);
    int leftOut = 0;
    for (const SendingRow& row : rows.rows()) {
        if (leftOutOnPurpose(row))
            ++leftOut;
        RowPrinter::print(row, json);
    }
    // For example, 12 rows with 3 left out give "12 rows: 9 to send, 3 left out ...".
    const QString summary = QStringLiteral("%1 rows: %2 to send, %3 left out (duplicate or "
                                           "excluded); nothing sent (dry run)")
                                .arg(rows.size())
                                .arg(rows.size() - leftOut)
                                .arg(leftOut);
    if (json)
        Terminal::err(summary);
    else
        Terminal::out(summary);
    return CommandLine::Success;
}

// Also true for an empty list, but run checks for an empty list before calling this.
bool everyMessageBlank(const RecipientList& list) {
    return std::all_of(list.cbegin(), list.cend(),
                       [](const RecipientEntry& entry) { return entry.Message.isEmpty(); });
}

} // namespace

// Returns parse's exit code, a usage error for a list with no sendable number or no message, or
// Failure when the application, the devices or the run do not start. Otherwise Success only when
// every row to be sent was sent and the report was written.
int RunCommand::run(const QStringList& args, TerminalUiServices& ui) {
    CommandLine line(QStringLiteral("run"), Synopsis, Description);
    Arguments arguments;
    if (const std::optional<int> exit = parse(line, args, arguments))
        return *exit;

    // Created first, so Ctrl-C is watched from the start; the handler connected below decides what
    // it stops.
    InterruptWatcher interrupt;
    ParvelAppDelegate app{DataFolder(DataFolder::defaultApplicationFolder())};
    // When awakeFromNib fails, the command stops with Failure before any option is set.
    if (!app.awakeFromNib())
        return CommandLine::Failure;
    // Runs before apply, so when resuming, the interrupted run's own options filled in by apply
    // replace these.
    setOptions(app, arguments);
    if (const auto exit = arguments.journal.apply(app, arguments.dryRun))
        return *exit;

    if (arguments.journal.resuming()) {
        // The interrupted run's rows are the list now.
    } else if (SheetArguments::isWorkbook(arguments.list)) {
        if (const auto exit = SheetListSource::loadNumbers(app, ui, line, arguments.list))
            return *exit;
    } else if (arguments.hasMessage) {
        // A list of numbers only, each number getting the composer text that setOptions entered.
        ListFile::loadNumbers(app, arguments.list);
    } else {
        const QString problem =
            ListFile::loadNumbersWithMessages(app.recipients(), arguments.list, arguments.unicode);
        if (!problem.isEmpty())
            return line.usageError(problem);
    }
    const Recipients& recipients = app.recipients();
    // Checked after loading, because the admitted numbers are known only then.
    if (recipients.nsListDataObject.isEmpty())
        return line.usageError(QStringLiteral("the list file %1 gives no number that can be sent")
                                   .arg(arguments.list));
    if (everyMessageBlank(recipients.nsListDataObject))
        return line.usageError(QStringLiteral("no number of the list has a message"));
    // Only a note: the run still goes ahead with nothing excluded.
    if (arguments.exclude && recipients.nsExclusionListDataObject.isEmpty())
        Terminal::note(QStringLiteral("--exclude: no exclusion list is applied"));
    Terminal::note(Terminal::counted(recipients.nsListDataObject.size(), QStringLiteral("number")) +
                   QStringLiteral(" in the list"));
    if (arguments.dryRun)
        return dryRun(app, arguments.json);

    Phone_List_Wnd& wizard = app.deviceConnection().wizard();
    // The wizard scans exactly the given paths.
    wizard.setPortPaths(arguments.ports);
    SMS_Sending& sending = app.smsSending();
    // Tells the Ctrl-C handler whether the sending window is up. Before it opens, Ctrl-C stops a
    // running scan; after it opens, Ctrl-C presses Stop.
    bool runOpened = false;
    QObject::connect(&interrupt, &InterruptWatcher::interruptRequested, &app, [&] {
        Terminal::note(QStringLiteral("Ctrl-C: stopping (press it again to quit at once)"));
        if (runOpened)
            sending.Stop_Btn();
        else if (wizard.isScanRunning())
            wizard.Stopmodem_Searching_pressed();
    });

    // A Connection_Info window is answered with result 1 at once, without showing anything.
    ui.setModalHandler("Connection_Info", [](QObject*) { return 1; });
    ui.setModalHandler("Phone_List_Wnd", [&](QObject*) {
        WizardDriver driver(wizard);
        Terminal::note(QStringLiteral("looking for the devices..."));
        driver.waitForScan();
        // A port is ticked only when the scan found its row, it is not reported unusable, and
        // configure accepts the settings. Unusable ports are noted, and ports without a row are
        // dropped without a note.
        int ticked = 0;
        for (const QString& port : arguments.ports) {
            const qint64 row = driver.rowOf(port);
            const QString unusable = DeviceReport::unusable(wizard, port);
            if (row < 0 || !unusable.isEmpty()) {
                if (!unusable.isEmpty())
                    Terminal::note(unusable);
            } else if (driver.configure(row, arguments.settings)) {
                wizard.setDeviceTicked(row, true);
                ++ticked;
            }
        }
        // Devices are confirmed only when some port was ticked and Ctrl-C has not been pressed. A
        // result code other than 1 then leaves the wizard offline.
        if (ticked > 0 && !interrupt.interrupted())
            wizard.Sel_Device_Pressed();
        if (wizard.resultCode() != 1)
            wizard.ContinueOfflinePressed();
        return wizard.resultCode();
    });
    ui.setModalHandler("SMS_Sending", [&](QObject*) {
        runOpened = true;
        // Starts at -1, so the first count seen, even 0, is printed.
        int done = -1;
        const QMetaObject::Connection progress =
            QObject::connect(&sending, &SMS_Sending::changed, &app, [&] {
                // While the rows load the window counts them; the sending shows activity.
                const int finished = sending.rows().finishedCount();
                // Nothing is printed while the window shows no activity, and each count is printed
                // once: a count of 3 appears a single time, however many changed signals arrive at
                // 3.
                if (!sending.window().activityVisible || finished == done)
                    return;
                done = finished;
                Terminal::note(
                    QStringLiteral("%1 of %2 done")
                        .arg(done)
                        .arg(Terminal::counted(sending.rows().size(), QStringLiteral("row"))));
            });
        // The countdown changes every second; its start is enough for a terminal.
        bool pausing = false;
        const QMetaObject::Connection pause = QObject::connect(
            &sending, &SMS_Sending::pauseTextChanged, &app, [&pausing](const QString& text) {
                // pausing remembers that a pause text is showing, so only the first text of each
                // pause is noted, and an empty text ends the pause.
                if (!text.isEmpty() && !pausing)
                    Terminal::note(text);
                pausing = !text.isEmpty();
            });
        // A Ctrl-C pressed before the window opened stops the run at once.
        if (interrupt.interrupted())
            sending.Stop_Btn();
        // Waits for the changed signal until isFinished is true. Both connections capture this
        // handler's locals by reference, so they are dropped before the handler returns.
        EventWait::until(&sending, SIGNAL(changed()), [&] { return sending.isFinished(); });
        QObject::disconnect(progress);
        QObject::disconnect(pause);
        return 0;
    });

    // The wizard handler above runs when this search shows the wizard.
    app.deviceConnection().Search_All_Modem();
    if (interrupt.interrupted()) {
        Terminal::note(QStringLiteral("stopped before sending began"));
        return CommandLine::Failure;
    }
    // No port made it into the selection, so there is nothing to send through.
    if (app.deviceSelection().selectedDevices().isEmpty()) {
        Terminal::note(QStringLiteral("no device to send through"));
        return CommandLine::Failure;
    }
    // Runs the Send command's checks. The sending handler runs only if they let the run open,
    // which runOpened records.
    app.sendCommand().Send_SMS_Btn();
    // Joins the device threads before the rows are read, so every status is final.
    sending.joinThreads();
    if (!runOpened) {
        Terminal::note(QStringLiteral("the sending run did not start"));
        return CommandLine::Failure;
    }
    const QList<SendingRow> rows = sending.rows().rows();
    // Computed before the report file is written, and the file is written even when some rows were
    // not sent.
    const bool allSent = report(rows, arguments.json);
    DeviceFiguresReport::print(*sending.deviceFigures());
    const bool reported = arguments.report.write(rows);
    return allSent && reported ? CommandLine::Success : CommandLine::Failure;
}
