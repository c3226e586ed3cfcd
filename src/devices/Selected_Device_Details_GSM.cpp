/*
 * Fills the selected-devices window from the selection's ticked records, keeps the highlighted
 * device's port, path and SMSC and mode controls in the window's fields, and writes each column
 * change through to the selection. Open_Gsm_Ph_Det_List_Wnd empties the fields, builds the rows
 * through Create_Port_List, highlights row 0 and runs the window modally.
 * tableViewSelectionDidChange and Get_And_Fill_Details then refill the fields from nsPortListData.
 * Automate starts a connection test, and OK checks every listed device's service centre before it
 * ends the window with 1.
 */
#include "devices/Selected_Device_Details_GSM.h"

#include "common/StringHelpers.h"
#include "common/UiServices.h"
#include "devices/DeviceSelection.h"

const QString Selected_Device_Details_GSM::OpenFailureText =
    QStringLiteral("\nSelected device is not working properly. Please use Mobiles Connection "
                   "Wizard for finding device or establishing connection.");

namespace {

// Separates the port name from the refusal text in OK's alert.
const QString LineBreak = QStringLiteral("\r\n");

} // namespace

Selected_Device_Details_GSM::Selected_Device_Details_GSM(DeviceSelection& selection,
                                                         QObject* parent)
    : DeviceWindow(selection, parent) {}

QString Selected_Device_Details_GSM::openFailureText() const {
    return OpenFailureText;
}

QString Selected_Device_Details_GSM::smsCapableOf(const DeviceRecord& record) const {
    return m_selection.Get_Sel_Port_Details(record.value(DeviceKey::PortDetail),
                                            DeviceKey::SmsCapable);
}

void Selected_Device_Details_GSM::Open_Gsm_Ph_Det_List_Wnd() {
    // Every field is emptied first, so a reopened window shows nothing of its last run.
    nsPortListData.clear();
    test_sms_num.clear();
    _comport_edit.clear();
    _port_det_edit.clear();
    resetSmscControls();
    const QList<DeviceRecord> details = m_selection.deviceDetails();
    for (const DeviceRecord& record : details) {
        // Only ticked records become rows; unticked devices stay in the selection but are not
        // listed.
        if (!isTicked(record))
            continue;
        Create_Port_List(record.value(DeviceKey::ComPort), record.value(DeviceKey::PortDetail),
                         record.value(DeviceKey::DefSmsc), record.value(DeviceKey::CusSmsc),
                         record.value(DeviceKey::UseCusSmsc), record.value(DeviceKey::SmsMode),
                         record.value(DeviceKey::SupSmsMode), record.value(DeviceKey::Model));
    }
    // The fields come from the selection's first record whether or not it is ticked; when a row
    // exists, row 0 is then highlighted through tableViewSelectionDidChange.
    if (!details.isEmpty()) {
        const DeviceRecord& first = details.first();
        _comport_edit = first.value(DeviceKey::ComPort);
        _port_det_edit = first.value(DeviceKey::PortDetail);
        fillSettingsFrom(first);
    }
    if (!nsPortListData.isEmpty())
        tableViewSelectionDidChange(0);
    // Starts at 0; OK's end(1) is the only other result set in this file.
    m_result = 0;
    notifyChanged();
    UiServices::instance().runModal(this);
}

void Selected_Device_Details_GSM::Create_Port_List(const QString& name, const QString& path,
                                                   const QString& defSmsc, const QString& cusSmsc,
                                                   const QString& useCusSmsc, const QString& mode,
                                                   const QString& supportedModes,
                                                   const QString& model) {
    const QString trimmed = Trim_Str(name);
    // A name that is blank after trimming adds no row, so a record without a port name is never
    // listed.
    if (trimmed.isEmpty())
        return;
    nsPortListData.append({{DeviceKey::ComPort, trimmed},
                           {DeviceKey::PortDetail, path},
                           {DeviceKey::DefSmsc, defSmsc},
                           {DeviceKey::CusSmsc, cusSmsc},
                           {DeviceKey::UseCusSmsc, useCusSmsc},
                           {DeviceKey::SmsMode, mode},
                           {DeviceKey::SupSmsMode, supportedModes},
                           {DeviceKey::Model, model}});
    notifyChanged();
}

void Selected_Device_Details_GSM::Update_Column_Value(const QString& path, const QString& key,
                                                      const QString& value) {
    // Only the first row whose path matches is changed; with no match the list stays as it is, yet
    // the write-through below still runs, and it goes to the highlighted device's path, not to
    // path.
    for (DeviceRecord& row : nsPortListData) {
        if (row.value(DeviceKey::PortDetail) == path) {
            row.insert(key, value);
            break;
        }
    }
    notifyChanged();
    // Written through at once: the next sending run reads the selection, not this window.
    Update_Column_Value_For_Main_array(_port_det_edit, key, value);
}

void Selected_Device_Details_GSM::tableViewSelectionDidChange(qint64 row) {
    // When takeHighlightedRow refuses the row, the fields keep the previous device.
    if (!takeHighlightedRow(row))
        return;
    const DeviceRecord& record = nsPortListData.at(Prev_Index);
    _comport_edit = record.value(DeviceKey::ComPort);
    _port_det_edit = record.value(DeviceKey::PortDetail);
    // Reset before the new device's record fills them, so none of the previous device's settings
    // carry over.
    resetSmscControls();
    Get_And_Fill_Details(_port_det_edit);
    notifyChanged();
}

void Selected_Device_Details_GSM::Get_And_Fill_Details(const QString& path) {
    // With no row on path, nothing is changed.
    for (const DeviceRecord& record : nsPortListData) {
        if (record.value(DeviceKey::PortDetail) == path) {
            _comport_edit = record.value(DeviceKey::ComPort);
            _port_det_edit = path;
            fillSettingsFrom(record);
            return;
        }
    }
}

void Selected_Device_Details_GSM::Automate_Button_Presses() {
    // A press while a test runs, or when the custom SMSC update fails, does nothing.
    if (isTestRunning() || !Update_Custom_Smsc_Func_Call())
        return;
    openConnectionTest();
}

void Selected_Device_Details_GSM::OK_Button_Presses() {
    if (!Update_Custom_Smsc_Func_Call())
        return;
    // Stops at the first device smscRefusal refuses, alerting its port and reason, and the window
    // stays open; only when no device is refused does end(1) run.
    for (const DeviceRecord& record : nsPortListData) {
        const QString refusal = smscRefusal(record);
        if (!refusal.isEmpty()) {
            Show_Alert(record.value(DeviceKey::ComPort) + LineBreak + refusal);
            return;
        }
    }
    end(1);
}
