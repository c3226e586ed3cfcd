/*
 * Implements the probe subcommand. It points the connection wizard at one port, attaches an
 * Automated_GSM_Sending test to it, and drives both windows through modal handlers. The wizard
 * handler waits for the scan, selects the port's row, enters the recipient and starts the
 * automated test. The test's handler sets the custom centre, starts the cases, waits until they
 * stop running, and copies out the case rows and the default centre. After the wizard closes, each
 * case is printed as a tab-separated line or a JSON object, and any case with the sent status
 * makes the exit Success.
 */
#include "ProbeCommand.h"

#include "CommandLine.h"
#include "DeviceTarget.h"
#include "EventWait.h"
#include "MessageArguments.h"
#include "Terminal.h"
#include "TerminalUiServices.h"
#include "WizardDriver.h"
#include "devices/Automated_GSM_Sending.h"
#include "devices/DeviceSelection.h"
#include "devices/Phone_List_Wnd.h"
#include "modem/SmsSubmission.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString Synopsis = QStringLiteral("probe --port PATH --to NUMBER --smsc NUMBER [--json]");
const QString Description = QStringLiteral(
    "Runs the automated connection test on the device on PATH (a path that 'parvel-cli scan' "
    "prints): one test message to NUMBER for each combination of SMS mode (PDU, text) and "
    "service centre (the device's own when it has one, the custom one given with --smsc) that "
    "the device could use. Prints one line per case: its number, its settings and the "
    "device's verdict, separated by tabs. Whichever messages arrive show the settings to use "
    "('parvel-cli send --mode ... --smsc ...').\n"
    "Exit status: 0 when at least one case was sent, 1 when none was (or the device could not "
    "be tested), 2 for bad arguments.");

const QString NotSent = QStringLiteral("(not sent)");

// Any key that ConnectionTestCases::isPdu does not accept prints as text.
QString modeOf(const QString& key) {
    return ConnectionTestCases::isPdu(key) ? QStringLiteral("pdu") : QStringLiteral("text");
}

} // namespace

int ProbeCommand::run(const QStringList& args, TerminalUiServices& ui) {
    CommandLine line(QStringLiteral("probe"), Synopsis, Description);
    DeviceTarget target(QStringLiteral("Your own number, to receive the test messages."));
    const QCommandLineOption smscOption(
        QStringLiteral("smsc"),
        QStringLiteral("The service-centre number the custom cases use (your operator's)."),
        QStringLiteral("NUMBER"));
    const QCommandLineOption jsonOption(
        QStringLiteral("json"),
        QStringLiteral("One JSON object per case: case, description, mode, centre, status."));
    line.addOptions(target.options() + QList{smscOption, jsonOption});
    if (const auto exit = line.parse(args))
        return *exit;

    // Checks stop at the first problem: the target's missing options, a missing --smsc, the
    // target's number, then the --smsc number, whose cleaned form goes into smsc.
    QString problem = target.missing(line);
    if (problem.isEmpty() && !line.isSet(smscOption))
        problem = QStringLiteral("--smsc is missing");
    if (problem.isEmpty())
        problem = target.numberProblem(line);
    QString smsc;
    if (problem.isEmpty())
        problem =
            MessageArguments::numberProblem(QStringLiteral("--smsc"), line.value(smscOption), smsc);
    if (!problem.isEmpty())
        return line.usageError(problem);
    const QString& port = target.port();

    DeviceSelection selection;
    Phone_List_Wnd wizard(selection);
    wizard.setPortPaths({port});
    Automated_GSM_Sending test(selection);
    // Handed over by pointer. The test lives in this stack frame, so it outlives the modal run
    // that uses it.
    wizard.setConnectionTest(&test);
    QList<ConnectionTestRow> cases;
    QString defaultSmsc;
    ui.setModalHandler("Phone_List_Wnd", [&](QObject*) {
        WizardDriver driver(wizard);
        driver.waitForScan();
        // A negative row means the port did not appear among the scanned devices that can send.
        // Nothing is tested then, cases stays empty, and the command ends with Failure.
        const qint64 row = driver.rowOf(port);
        if (row < 0) {
            Terminal::note(
                QStringLiteral("%1: no phone or modem that can send messages answered").arg(port));
        } else {
            // The row is selected and the number entered before Automate_Button_Presses, so the
            // test opens on this device with this recipient.
            wizard.tableViewSelectionDidChange(row);
            wizard.testNumberEdited(target.number());
            wizard.Automate_Button_Presses();
        }
        // Reached after the test's own modal window has returned, so the wizard is closed offline
        // once testing is over.
        wizard.ContinueOfflinePressed();
        return wizard.resultCode();
    });
    ui.setModalHandler("Automated_GSM_Sending", [&](QObject*) {
        // The wizard listed this one device only; it is highlighted.
        test.customSmscEdited(smsc);
        // An empty case list is only noted; no case is started for it.
        if (test.nsCaseListData.isEmpty())
            Terminal::note(QStringLiteral("%1: the device supports neither PDU nor text mode; "
                                          "there is nothing to test")
                               .arg(port));
        else
            test.Start_Case_Button_Presses();
        // Waits on the test's changed signal until isRunning is false, so the case statuses read
        // below are final.
        EventWait::until(&test, SIGNAL(changed()), [&] { return !test.isRunning(); });
        // Copied before Close_Button_Presses, so the results remain available after the test
        // window closes.
        cases = test.nsCaseListData;
        defaultSmsc = test._def_smsc_edit;
        test.Close_Button_Presses();
        return test.resultCode();
    });
    wizard.Open_Ph_List_Wnd();

    bool anySent = false;
    // The JSON case numbers start at 1: the first row is case 1.
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const ConnectionTestRow& testCase = cases.at(i);
        const QString key = testCase.value(ConnectionTestKey::CaseName);
        const QString status = testCase.value(ConnectionTestKey::Status);
        // Custom-centre cases show the --smsc number, and the others show the centre copied from
        // the test's default field, which may be empty.
        const QString centre = ConnectionTestCases::usesCustomCentre(key) ? smsc : defaultSmsc;
        // One case whose status equals SentStatus is enough for Success.
        anySent = anySent || status == SmsSubmission::SentStatus;
        if (line.isSet(jsonOption)) {
            const QJsonObject object{
                {QStringLiteral("case"), static_cast<int>(i + 1)},
                {QStringLiteral("description"), testCase.value(ConnectionTestKey::Description)},
                {QStringLiteral("mode"), modeOf(key)},
                {QStringLiteral("centre"), centre},
                {QStringLiteral("status"), status}};
            Terminal::out(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
        } else {
            // A case without a status prints as "(not sent)" in the tab form, while the JSON form
            // keeps the empty status.
            Terminal::out(QStringList{testCase.value(ConnectionTestKey::PossibleCase),
                                      testCase.value(ConnectionTestKey::Description), centre,
                                      status.isEmpty() ? NotSent : status}
                              .join(QLatin1Char('\t')));
        }
    }
    return anySent ? CommandLine::Success : CommandLine::Failure;
}
