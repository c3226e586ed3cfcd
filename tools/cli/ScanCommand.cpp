/*
 * Implements the scan command by running the connection wizard without its window. A fresh wizard
 * is built over an empty device selection. A modal handler is registered under "Phone_List_Wnd";
 * inside it the command waits for the scan, copies the found device records and leaves through the
 * continue-offline path. After Open_Ph_List_Wnd returns, the copied records are printed as plain
 * lines or as compact JSON, and the exit status depends only on whether any record was copied. The
 * handler has to be registered before the wizard is opened, because the records are captured only
 * inside it.
 */
#include "ScanCommand.h"

#include "CommandLine.h"
#include "DeviceReport.h"
#include "Terminal.h"
#include "TerminalUiServices.h"
#include "WizardDriver.h"
#include "devices/DeviceSelection.h"
#include "devices/Phone_List_Wnd.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString Description = QStringLiteral(
    "Scans the serial ports for phones and modems that can send messages, as the connection "
    "wizard does, and prints one line per device: its path (what --port takes), port name, "
    "maker, model, IMEI, supported SMS modes and default service centre, separated by tabs, and "
    "its status when something stops it (\"SIM PIN required\", \"SIM PUK required\"). Ports "
    "that could not be opened are named with the reason (the program holding them, or the "
    "group to join).\n"
    "Exit status: 0 when a device was found, 1 when none was.\n\n"
    "Testing aid: with PARVEL_VIRTUAL_PORTS_ONLY=1 in the environment only the virtual modems "
    "registered by parvel-modemsim are scanned, never the machine's own serial ports.");

// Every key of the device record, in the record's own order.
const QStringList RecordKeys = {
    DeviceKey::State,     DeviceKey::ComPort,     DeviceKey::PortDetail, DeviceKey::PortStatus,
    DeviceKey::Imei,      DeviceKey::Manufacture, DeviceKey::Model,      DeviceKey::Battery,
    DeviceKey::Signal,    DeviceKey::Operator,    DeviceKey::Revision,   DeviceKey::DefSmsc,
    DeviceKey::CusSmsc,   DeviceKey::UseCusSmsc,  DeviceKey::SmsMode,    DeviceKey::SupSmsMode,
    DeviceKey::SmsCapable};

// Every key of RecordKeys is inserted in that order, whatever the record holds for it, so each
// object has the same keys. Compact output has no line breaks, which keeps one device per printed
// line.
QString jsonLine(const DeviceRecord& record) {
    QJsonObject object;
    for (const QString& key : RecordKeys)
        object.insert(key, record.value(key));
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Any non-empty value other than exactly "0" turns the switch on, so "1", "yes" and even "false"
// all do. An unset variable, an empty one or "0" leaves the machine's own ports in the scan.
bool virtualPortsOnly() {
    const QByteArray value = qgetenv("PARVEL_VIRTUAL_PORTS_ONLY");
    return !value.isEmpty() && value != "0";
}

} // namespace

int ScanCommand::run(const QStringList& args, TerminalUiServices& ui) {
    CommandLine line(QStringLiteral("scan"), QStringLiteral("scan [--json]"), Description);
    const QCommandLineOption jsonOption(
        QStringLiteral("json"),
        QStringLiteral("One JSON object per device with the seventeen keys of its record."));
    line.addOption(jsonOption);
    // A returned value means parsing has already ended the command, and that value is its exit
    // code.
    if (const auto exit = line.parse(args))
        return *exit;

    DeviceSelection selection;
    Phone_List_Wnd wizard(selection);
    if (virtualPortsOnly())
        wizard.setPortSources(PortEnumerator::Sources::VirtualOnly);
    QList<DeviceRecord> devices;
    // The lambda captures devices by reference, so the records copied here are still readable
    // after Open_Ph_List_Wnd returns. The wizard's resultCode() becomes the result of the modal
    // call.
    ui.setModalHandler("Phone_List_Wnd", [&](QObject*) {
        WizardDriver(wizard).waitForScan();
        devices = wizard.nsPortListData;
        wizard.ContinueOfflinePressed();
        return wizard.resultCode();
    });
    Terminal::err(QStringLiteral("parvel-cli: scanning the serial ports..."));
    wizard.Open_Ph_List_Wnd();

    for (const DeviceRecord& record : devices)
        Terminal::out(line.isSet(jsonOption) ? jsonLine(record) : DeviceReport::plainLine(record));
    // No device gives exit 1 even when some ports were reported as unopenable. The generic note is
    // printed only when nothing else has explained the empty result.
    if (devices.isEmpty()) {
        // Ports that could not be opened were named with their reason already.
        if (wizard.portProblems().isEmpty())
            Terminal::note(QStringLiteral("no phone or modem that can send messages was found"));
        return CommandLine::Failure;
    }
    return CommandLine::Success;
}
