/*
 * Turns the wizard's scan results into command-line text: one tab-separated line per device
 * record, and the reason a named port cannot send.
 */
#include "DeviceReport.h"

#include "devices/Phone_List_Wnd.h"
#include "modem/SimLock.h"

namespace {

const QString NoAnswerText =
    QStringLiteral("%1: no phone or modem that can send messages answered");
const QString PinNeededText =
    QStringLiteral("%1: SIM PIN required; enter it with: parvel-cli pin --port %1");
const QString StatusText = QStringLiteral("%1: %2");

} // namespace

QString DeviceReport::plainLine(const DeviceRecord& record) {
    // For example, "PDU;TEXT;" becomes "PDU,TEXT"; the empty part left by a trailing separator is
    // dropped.
    const QStringList modes =
        record.value(DeviceKey::SupSmsMode).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList fields = {record.value(DeviceKey::PortDetail),  record.value(DeviceKey::ComPort),
                          record.value(DeviceKey::Manufacture), record.value(DeviceKey::Model),
                          record.value(DeviceKey::Imei),        modes.join(QLatin1Char(',')),
                          record.value(DeviceKey::DefSmsc)};
    const QString status = record.value(DeviceKey::PortStatus);
    // The status is added only when there is one, so a line has either seven or eight fields.
    if (!status.isEmpty())
        fields << status;
    return fields.join(QLatin1Char('\t'));
}

QString DeviceReport::unusable(const Phone_List_Wnd& wizard, const QString& path) {
    // The first record whose path matches decides the answer.
    for (const DeviceRecord& record : wizard.nsPortListData) {
        if (record.value(DeviceKey::PortDetail) != path)
            continue;
        const QString status = record.value(DeviceKey::PortStatus);
        // A SIM card waiting for its PIN gets a line naming the pin command to run.
        if (status == SimLock::PinRequiredStatus)
            return PinNeededText.arg(path);
        // Any other status is reported as it stands, and an empty status means the device can
        // send.
        return status.isEmpty() ? QString() : StatusText.arg(path, status);
    }
    // The wizard has alerted the reason of a port it could not open.
    return wizard.portProblems().isEmpty() ? NoAnswerText.arg(path) : QString();
}
