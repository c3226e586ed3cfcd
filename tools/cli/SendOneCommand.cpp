/*
 * Implements the send command. All arguments are checked before any device is touched: the
 * target's presence and number, then --smsc, --mode, exactly one of --text and --text-file,
 * reading the file, and finally the text itself. The first problem found ends the run as a usage
 * error. The command then drives the connection wizard over the single given port. Inside the
 * modal handler it configures that port's row, sends the wizard's test message, and captures the
 * verdict from testMessageEnded. That verdict is both the printed line and the basis of the exit
 * status.
 */
#include "SendOneCommand.h"

#include "CommandLine.h"
#include "DeviceReport.h"
#include "DeviceTarget.h"
#include "EventWait.h"
#include "MessageArguments.h"
#include "Terminal.h"
#include "TerminalUiServices.h"
#include "WizardDriver.h"
#include "devices/DeviceSelection.h"
#include "devices/Phone_List_Wnd.h"
#include "modem/SmsSubmission.h"

namespace {

const QString Synopsis = QStringLiteral(
    "send --port PATH --to NUMBER (--text TEXT | --text-file FILE) [--mode pdu|text] "
    "[--smsc NUMBER] [--flash] [--unicode]");
const QString Description = QStringLiteral(
    "Sends one message through the device on PATH (a path that 'parvel-cli scan' prints) as the "
    "connection wizard's test message is sent: the device is scanned, opened, checked and "
    "prepared for its SMS mode first. Prints the device's verdict.\n"
    "Exit status: 0 only for \"Message sent successfully.\", 1 when the device refused or failed, "
    "2 for bad arguments.");

} // namespace

int SendOneCommand::run(const QStringList& args, TerminalUiServices& ui) {
    CommandLine line(QStringLiteral("send"), Synopsis, Description);
    DeviceTarget target(QStringLiteral("Recipient's number."));
    const QCommandLineOption textOption(QStringLiteral("text"), QStringLiteral("The message."),
                                        QStringLiteral("TEXT"));
    const QCommandLineOption fileOption(
        QStringLiteral("text-file"),
        QStringLiteral("A text file holding the message (UTF-8, UTF-16 or a detected encoding)."),
        QStringLiteral("FILE"));
    const QCommandLineOption modeOption(
        QStringLiteral("mode"),
        QStringLiteral("SMS mode: pdu or text (default: the mode the scan found)."),
        QStringLiteral("pdu|text"));
    const QCommandLineOption smscOption(
        QStringLiteral("smsc"),
        QStringLiteral("Custom service-centre number (default: the device's own)."),
        QStringLiteral("NUMBER"));
    const QCommandLineOption flashOption(QStringLiteral("flash"),
                                         QStringLiteral("Send a flash message (Notification)."));
    const QCommandLineOption unicodeOption(QStringLiteral("unicode"),
                                           QStringLiteral("Send as a Unicode (UCS-2) message."));
    line.addOptions(target.options() + QList{textOption, fileOption, modeOption, smscOption,
                                             flashOption, unicodeOption});
    if (const auto exit = line.parse(args))
        return *exit;

    // numberProblem is asked only once the required options are present, so a missing option is
    // reported before a bad number.
    QString problem = target.missing(line);
    if (problem.isEmpty())
        problem = target.numberProblem(line);
    if (!problem.isEmpty())
        return line.usageError(problem);
    const QString& port = target.port();
    WizardDriver::Settings settings;
    // settings.smsc is handed to numberProblem to receive the number. Without --smsc it keeps the
    // default of WizardDriver::Settings.
    if (line.isSet(smscOption)) {
        problem = MessageArguments::numberProblem(QStringLiteral("--smsc"), line.value(smscOption),
                                                  settings.smsc);
        if (!problem.isEmpty())
            return line.usageError(problem);
    }
    // This runs even when --mode is absent, so the empty value also reaches modeOf. The run is
    // rejected only when modeOf yields nothing.
    const std::optional<QString> mode = MessageArguments::modeOf(line.value(modeOption));
    if (!mode)
        return line.usageError(QStringLiteral("--mode must be pdu or text"));
    settings.mode = *mode;

    // Both options set (true == true) and neither set (false == false) compare equal, so this one
    // test rejects both cases.
    if (line.isSet(textOption) == line.isSet(fileOption))
        return line.usageError(QStringLiteral("give either --text or --text-file"));
    // The text starts as the --text value. When --text-file was given instead, that value is empty
    // and is replaced just below.
    TestMessage::Content content{line.value(textOption), line.isSet(flashOption),
                                 line.isSet(unicodeOption)};
    if (line.isSet(fileOption)) {
        const std::optional<QString> text =
            MessageArguments::readTextFile(line.value(fileOption), problem);
        if (!text)
            return line.usageError(problem);
        content.text = *text;
    }
    // The label names the source the user actually gave, so the error points at --text or at the
    // message file.
    problem = MessageArguments::textProblem(
        line.isSet(textOption) ? QStringLiteral("--text") : QStringLiteral("the message file"),
        content.text, content.unicode);
    if (!problem.isEmpty())
        return line.usageError(problem);

    DeviceSelection selection;
    Phone_List_Wnd wizard(selection);
    // Limiting the scan to the one path keeps other ports out of the wizard's rows.
    wizard.setPortPaths({port});
    QString status;
    // On every branch the wizard is left through continue offline. When the row is missing, the
    // device is unusable, or configure fails, nothing is sent and status stays empty.
    ui.setModalHandler("Phone_List_Wnd", [&](QObject*) {
        WizardDriver driver(wizard);
        driver.waitForScan();
        const qint64 row = driver.rowOf(port);
        const QString unusable = DeviceReport::unusable(wizard, port);
        // A missing row with no unusable reason prints nothing here; the empty status alone later
        // makes the exit 1.
        if (row < 0 || !unusable.isEmpty()) {
            if (!unusable.isEmpty())
                Terminal::note(unusable);
        } else if (driver.configure(row, settings)) {
            // ended is set only by the testMessageEnded connection. EventWait::until waits on that
            // signal until the predicate sees ended is true.
            bool ended = false;
            QObject::connect(&wizard, &DeviceWindow::testMessageEnded, &wizard,
                             [&](const QString& verdict) {
                                 status = verdict;
                                 ended = true;
                             });
            // The recipient has to be on the wizard before sendMessagePressed, which sends to
            // test_sms_num.
            wizard.test_sms_num = target.number();
            // The device's verdict is also the test message's alert: printed once, as the
            // result.
            ui.holdAlerts();
            wizard.sendMessagePressed(content);
            EventWait::until(&wizard, SIGNAL(testMessageEnded(QString)), [&] { return ended; });
            ui.releaseAlerts(status);
        }
        wizard.ContinueOfflinePressed();
        return wizard.resultCode();
    });
    wizard.Open_Ph_List_Wnd();

    // An empty status means no verdict was ever received, so the command exits 1 without printing
    // a result line.
    if (status.isEmpty())
        return CommandLine::Failure;
    Terminal::out(status);
    // Only a verdict equal to SmsSubmission::SentStatus gives exit 0; every other verdict is
    // printed and gives exit 1.
    return status == SmsSubmission::SentStatus ? CommandLine::Success : CommandLine::Failure;
}
