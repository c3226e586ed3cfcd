#include "RunCommand.h"

#include "CommandLine.h"
#include "EventWait.h"
#include "InterruptWatcher.h"
#include "ListFile.h"
#include "MessageArguments.h"
#include "Terminal.h"
#include "TerminalUiServices.h"
#include "WizardDriver.h"
#include "app/ParvelAppDelegate.h"
#include "devices/Phone_List_Wnd.h"
#include "modem/SmsSubmission.h"
#include "sending/SMS_Sending.h"
#include "sending/SendCommand.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <optional>

namespace {

const QString Synopsis = QStringLiteral(
    "run --port PATH [--port PATH ...] --list FILE [--message TEXT] [--mode pdu|text] "
    "[--smsc NUMBER] [--unicode] [--flash] [--skip-duplicates] [--exclude] [--pause-every N "
    "--pause-for TIME] [--save-sent-items] [--save-templates] [--json]");
const QString Description = QStringLiteral(
    "Sends a list through one or more devices (at most 32) as the application's sending window "
    "does: the devices are chosen as in the connection wizard, the Send command checks them, "
    "and each device takes the next free row until none is left.\n"
    "The list file is read as the application reads it: a .txt, .csv or .rtf file of numbers, "
    "each number getting the --message text. Without --message, a .csv file whose lines are "
    "number,message gives each number its own message.\n"
    "Progress goes to standard error; at the end one line per row (number, device, status, "
    "message, separated by tabs; with --json one object per row) and a summary.\n"
    "Ctrl-C stops the run as the Stop button does; every row is still printed.\n"
    "Exit status: 0 when every row was sent (rows left out as duplicates or excluded numbers do "
    "not count against it), 1 otherwise, 2 for bad arguments.");
const QString NotificationType = QStringLiteral("Notification");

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
};

// The index of the item that reads like value (spaces do not matter), -1 when none does.
int itemIndex(const QStringList& items, const QString& value) {
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).simplified() == value.simplified())
            return i;
    }
    return -1;
}

QString choices(const QStringList& items) {
    QStringList shown;
    for (const QString& item : items)
        shown << QLatin1Char('"') + item.simplified() + QLatin1Char('"');
    return shown.join(QStringLiteral(", "));
}

QString escapedForLine(QString text) {
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return text;
}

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
        if (json) {
            const QJsonObject object{{QStringLiteral("number"), row.Number},
                                     {QStringLiteral("message"), row.Message},
                                     {QStringLiteral("port"), row.UsePort},
                                     {QStringLiteral("status"), row.Status}};
            Terminal::out(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
        } else {
            Terminal::out(
                QStringList{row.Number, row.UsePort, row.Status, escapedForLine(row.Message)}.join(
                    QLatin1Char('\t')));
        }
    }
    const int failed = int(rows.size()) - sent - leftOut;
    const QString summary = QStringLiteral("%1 rows: %2 sent, %3 left out (duplicate or "
                                           "excluded), %4 not sent")
                                .arg(rows.size())
                                .arg(sent)
                                .arg(leftOut)
                                .arg(failed);
    // With --json standard output holds only row objects.
    if (json)
        Terminal::err(summary);
    else
        Terminal::out(summary);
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
        QStringLiteral("Leave out the numbers of the exclusion lists in force."));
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
    line.addOptions({port, list, message, mode, smsc, unicode, flash, skip, exclude, pauseEvery,
                     pauseFor, sentItems, templates, json});
    if (const auto exit = line.parse(args))
        return *exit;

    parsed.ports = line.values(port);
    if (parsed.ports.isEmpty())
        return line.usageError(QStringLiteral("give at least one --port"));
    if (parsed.ports.size() > DeviceSelection::MaxDevices)
        return line.usageError(QStringLiteral("at most %1 devices can send at the same time")
                                   .arg(DeviceSelection::MaxDevices));
    if (parsed.ports.removeDuplicates() > 0)
        return line.usageError(QStringLiteral("a --port is given twice"));

    if (!line.isSet(list))
        return line.usageError(QStringLiteral("--list is missing"));
    parsed.list = line.value(list);
    if (!QFileInfo(parsed.list).isFile())
        return line.usageError(QStringLiteral("the list file %1 does not exist").arg(parsed.list));
    if (!ListFile::isListFile(parsed.list))
        return line.usageError(QStringLiteral("the list file must be a .txt, .csv or .rtf file"));

    parsed.unicode = line.isSet(unicode);
    parsed.hasMessage = line.isSet(message);
    parsed.message = line.value(message);
    if (parsed.hasMessage) {
        const QString problem = MessageArguments::textProblem(QStringLiteral("--message"),
                                                              parsed.message, parsed.unicode);
        if (!problem.isEmpty())
            return line.usageError(problem);
    } else if (QFileInfo(parsed.list).suffix().toLower() != QLatin1String("csv")) {
        return line.usageError(QStringLiteral("--message is missing (only a .csv list of "
                                              "number,message lines brings its own messages)"));
    }

    const std::optional<QString> chosenMode = MessageArguments::modeOf(line.value(mode));
    if (!chosenMode)
        return line.usageError(QStringLiteral("--mode must be pdu or text"));
    parsed.settings.mode = *chosenMode;
    if (line.isSet(smsc)) {
        const QString problem = MessageArguments::numberProblem(
            QStringLiteral("--smsc"), line.value(smsc), parsed.settings.smsc);
        if (!problem.isEmpty())
            return line.usageError(problem);
    }

    if (line.isSet(pauseEvery) != line.isSet(pauseFor))
        return line.usageError(QStringLiteral("--pause-every and --pause-for go together"));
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
    app.recipients()._Skip_Duplicate_Chk = arguments.skipDuplicates;
    app.recipients()._Exclusion_Chk = arguments.exclude;
    app._Save_Sent_Item_Chk = arguments.saveSentItems;
    app._Save_Templates_Chk = arguments.saveTemplates;
    app.Unicode_Chk(arguments.unicode);
    if (arguments.flash)
        app.selectMessageType(int(app._Msg_TypeComboBox.items.indexOf(NotificationType)));
    if (arguments.pauseCountIndex >= 0) {
        app.Delayed_Delivery_Chk(true);
        app._delayed_msg_count_combo.selected = arguments.pauseCountIndex;
        app._delayed_time_combo.selected = arguments.pauseTimeIndex;
    }
    if (arguments.hasMessage)
        app.textDidChange(arguments.message);
    app.notifyChanged();
}

bool everyMessageBlank(const RecipientList& list) {
    return std::all_of(list.cbegin(), list.cend(),
                       [](const RecipientEntry& entry) { return entry.Message.isEmpty(); });
}

} // namespace

int RunCommand::run(const QStringList& args, TerminalUiServices& ui) {
    CommandLine line(QStringLiteral("run"), Synopsis, Description);
    Arguments arguments;
    if (const std::optional<int> exit = parse(line, args, arguments))
        return *exit;

    InterruptWatcher interrupt;
    ParvelAppDelegate app{DataFolder(DataFolder::defaultApplicationFolder())};
    if (!app.awakeFromNib())
        return CommandLine::Failure;
    setOptions(app, arguments);

    if (arguments.hasMessage) {
        ListFile::loadNumbers(app, arguments.list);
    } else {
        const QString problem =
            ListFile::loadNumbersWithMessages(app.recipients(), arguments.list, arguments.unicode);
        if (!problem.isEmpty())
            return line.usageError(problem);
    }
    const Recipients& recipients = app.recipients();
    if (recipients.nsListDataObject.isEmpty())
        return line.usageError(QStringLiteral("the list file %1 gives no number that can be sent")
                                   .arg(arguments.list));
    if (everyMessageBlank(recipients.nsListDataObject))
        return line.usageError(QStringLiteral("no number of the list has a message"));
    if (arguments.exclude && recipients.nsExclusionListDataObject.isEmpty())
        Terminal::note(QStringLiteral("--exclude: no exclusion numbers are in force"));
    Terminal::note(
        QStringLiteral("%1 numbers in the list").arg(recipients.nsListDataObject.size()));

    Phone_List_Wnd& wizard = app.deviceConnection().wizard();
    wizard.setPortPaths(arguments.ports);
    SMS_Sending& sending = app.smsSending();
    bool runOpened = false;
    QObject::connect(&interrupt, &InterruptWatcher::interruptRequested, &app, [&] {
        Terminal::note(QStringLiteral("Ctrl-C: stopping (press it again to quit at once)"));
        if (runOpened)
            sending.Stop_Btn();
        else if (wizard.isScanRunning())
            wizard.Stopmodem_Searching_pressed();
    });

    ui.setModalHandler("Connection_Info", [](QObject*) { return 1; });
    ui.setModalHandler("Phone_List_Wnd", [&](QObject*) {
        WizardDriver driver(wizard);
        Terminal::note(QStringLiteral("looking for the devices..."));
        driver.waitForScan();
        int ticked = 0;
        for (const QString& port : arguments.ports) {
            const qint64 row = driver.rowOf(port);
            if (row < 0) {
                Terminal::note(QStringLiteral("%1: no phone or modem that can send messages "
                                              "answered")
                                   .arg(port));
            } else if (driver.configure(row, arguments.settings)) {
                wizard.setDeviceTicked(row, true);
                ++ticked;
            }
        }
        if (ticked > 0 && !interrupt.interrupted())
            wizard.Sel_Device_Pressed();
        if (wizard.resultCode() != 1)
            wizard.ContinueOfflinePressed();
        return wizard.resultCode();
    });
    ui.setModalHandler("SMS_Sending", [&](QObject*) {
        runOpened = true;
        int done = -1;
        const QMetaObject::Connection progress =
            QObject::connect(&sending, &SMS_Sending::changed, &app, [&] {
                // While the rows load the window counts them; the sending shows activity.
                const int finished = sending.rows().finishedCount();
                if (!sending.window().activityVisible || finished == done)
                    return;
                done = finished;
                Terminal::note(
                    QStringLiteral("%1 of %2 rows done").arg(done).arg(sending.rows().size()));
            });
        // The countdown changes every second; its start is enough for a terminal.
        bool pausing = false;
        const QMetaObject::Connection pause = QObject::connect(
            &sending, &SMS_Sending::pauseTextChanged, &app, [&pausing](const QString& text) {
                if (!text.isEmpty() && !pausing)
                    Terminal::note(text);
                pausing = !text.isEmpty();
            });
        if (interrupt.interrupted())
            sending.Stop_Btn();
        EventWait::until(&sending, SIGNAL(changed()), [&] { return sending.isFinished(); });
        QObject::disconnect(progress);
        QObject::disconnect(pause);
        return 0;
    });

    app.deviceConnection().Search_All_Modem();
    if (interrupt.interrupted()) {
        Terminal::note(QStringLiteral("stopped before sending began"));
        return CommandLine::Failure;
    }
    if (app.deviceSelection().selectedDevices().isEmpty()) {
        Terminal::note(QStringLiteral("no device to send through"));
        return CommandLine::Failure;
    }
    app.sendCommand().Send_SMS_Btn();
    sending.joinThreads();
    if (!runOpened) {
        Terminal::note(QStringLiteral("the sending run did not start"));
        return CommandLine::Failure;
    }
    const bool allSent = report(sending.rows().rows(), arguments.json);
    return allSent ? CommandLine::Success : CommandLine::Failure;
}
