/*
 * Implements the pin subcommand. It opens the connection wizard on the single --port path, and the
 * handler that runs when the wizard turns modal waits for its scan. The handler then either notes
 * why the device is unusable or keeps the device's plain line. The wizard is left offline in
 * either case. An empty deviceLine after the wizard closes is what makes the command fail.
 */
#include "PinCommand.h"

#include "CommandLine.h"
#include "DeviceReport.h"
#include "Terminal.h"
#include "TerminalUiServices.h"
#include "WizardDriver.h"
#include "devices/DeviceSelection.h"
#include "devices/Phone_List_Wnd.h"

namespace {

const QString Description = QStringLiteral(
    "Scans the device on PATH; when its SIM card waits for its PIN, asks for the PIN on the "
    "terminal (never on the command line, where other users could read it; not echoed), sends "
    "it once and scans the phone again. Prints the phone's line as 'scan' does once it can "
    "send. A wrong PIN is reported with the tries left and never tried again; a SIM card that "
    "waits for its PUK is reported, the PUK is never entered.\n"
    "Exit status: 0 when the phone can send, 1 when it cannot, 2 for bad arguments.");

} // namespace

int PinCommand::run(const QStringList& args, TerminalUiServices& ui) {
    CommandLine line(QStringLiteral("pin"), QStringLiteral("pin --port PATH"), Description);
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Device path of the phone."),
                                        QStringLiteral("PATH"));
    line.addOption(portOption);
    if (const auto exit = line.parse(args))
        return *exit;
    // values() counts every --port given, so zero paths, or two and more, are a usage error.
    if (line.values(portOption).size() != 1)
        return line.usageError(QStringLiteral("give exactly one --port"));
    const QString port = line.value(portOption);

    // Called before the wizard opens, so it is in force during the scan that may ask for the PIN.
    ui.allowSecrets();
    DeviceSelection selection;
    Phone_List_Wnd wizard(selection);
    wizard.setPortPaths({port});
    QString deviceLine;
    // Runs when Open_Ph_List_Wnd shows the wizard modally. It captures wizard, port and deviceLine
    // by reference, so its finding reaches the code after the open.
    ui.setModalHandler("Phone_List_Wnd", [&](QObject*) {
        WizardDriver driver(wizard);
        // The wait lasts through the PIN question and the scan of the unlocked phone.
        driver.waitForScan();
        const QString unusable = DeviceReport::unusable(wizard, port);
        if (!unusable.isEmpty())
            Terminal::note(unusable);
        else if (const qint64 row = driver.rowOf(port); row >= 0)
            deviceLine = DeviceReport::plainLine(wizard.nsPortListData.at(row));
        // Taken on every path through the handler, and the wizard's result code becomes the modal
        // result.
        wizard.ContinueOfflinePressed();
        return wizard.resultCode();
    });
    wizard.Open_Ph_List_Wnd();

    // deviceLine stays empty when the device was reported unusable or its row was not found among
    // the scanned devices.
    if (deviceLine.isEmpty())
        return CommandLine::Failure;
    Terminal::out(deviceLine);
    return CommandLine::Success;
}
