/*
 * Holds the state both device windows show and the rules for the highlighted device's settings.
 * Edits to the custom service centre and to the mode radios are checked, then written through
 * Update_Column_Value for the device whose path is in _port_det_edit. Views read the public fields
 * and isEnabled, and they redraw on changed; focus requests and the modal result also travel by
 * signal. The test message checks the list, the highlight and the service-centre rule, then hands
 * the highlighted record to TestMessage with the window's shared engine.
 */
#include "devices/DeviceWindow.h"

#include "common/PhoneNumberCheck.h"
#include "common/StringHelpers.h"
#include "common/UiServices.h"
#include "devices/DeviceSelection.h"
#include "devices/TestMessage.h"

const QString DeviceWindow::DeviceListEmptyText = QStringLiteral("Device list is empty.");
const QString DeviceWindow::SelectDeviceText = QStringLiteral("Please select device from list.");
const QString DeviceWindow::InvalidSmscText =
    QStringLiteral("The SMSC number does not seem to be valid. Please enter a valid SMSC number.");
const QString DeviceWindow::DefaultSmscMissingText = QStringLiteral(
    "Default SMSC Number could not be located for this device.\nPlease enter and save SMSC "
    "number manually in 'Custom SMSC no.' Field for this Device.\n\nYou can find SMSC Number in "
    "'SMS Service Center' Details in the SMS Settings of your Mobile Device.");
const QString DeviceWindow::CustomSmscMissingText = QStringLiteral(
    "Custom SMSC Number could not be located for this device.\nPlease enter and save SMSC "
    "number manually in 'Custom SMSC no.' Field for this Device.\n\nYou can find SMSC Number in "
    "'SMS Service Center' Details in the SMS Settings of your Mobile Device.");
const QString DeviceWindow::ModeMissingText =
    QStringLiteral("SMS Mode details should not be blanked.");
const QString DeviceWindow::TextModeInfoText = QStringLiteral(
    "Information:\n\nYou have selected 'Text Mode' for sending Messages.\nSome Devices may not "
    "support non-English (Unicode) SMS using this mode.\n\nIf you face difficulties in sending "
    "Unicode SMS using 'Text Mode', select 'PDU Mode'.");
const QString DeviceWindow::TestNumberInvalidText = QStringLiteral(
    "Phone number entered to receive test message does not seem to be valid. Please enter a "
    "valid phone number to receive test message.");
const QString DeviceWindow::TestDefaultSmscMissingText = QStringLiteral(
    "Default SMSC Number could not be located for this device.\nPlease enter and Save SMSC "
    "number manually in 'Custom SMSC No.' Field for this Device.\n\nYou can find SMSC Number in "
    "'SMS Service Center' Details in the SMS Settings of your Device.");
const QString DeviceWindow::DeviceNotWorkingText =
    QStringLiteral("Selected device is not working properly.");
const QString DeviceWindow::TestMessageText =
    QStringLiteral("Parvel test message: this device is ready to send.");
const QString DeviceWindow::PduMode = QStringLiteral("PDU Mode");
const QString DeviceWindow::TextMode = QStringLiteral("Text Mode");

namespace {

const QString Yes = QStringLiteral("Y");
const QString No = QStringLiteral("N");
const QString Ticked = QStringLiteral("1");

} // namespace

DeviceWindow::DeviceWindow(DeviceSelection& selection, QObject* parent)
    : QObject(parent)
    , m_selection(selection)
    , m_engine(std::make_shared<WindowEngine>()) {
    // The custom service-centre field starts disabled because its tick box starts off, and the
    // stop button starts disabled because no scan runs yet.
    setEnabled(Control::CusSmsc, false);
    setEnabled(Control::StopBtn, false);
}

DeviceWindow::~DeviceWindow() = default;

bool DeviceWindow::isTicked(const DeviceRecord& record) {
    return record.value(DeviceKey::State) == Ticked;
}

bool DeviceWindow::isEnabled(Control control) const {
    // The wait-sheet rule is applied here and never stored in the bits, so hiding the sheet gives
    // back the two fields as they were.
    if (m_waitShown && (control == Control::CusSmsc || control == Control::TestNumber))
        return false;
    // A set bit means disabled, so every control starts enabled until setEnabled turns it off.
    return !m_disabled.test(static_cast<size_t>(control));
}

void DeviceWindow::setEnabled(Control control, bool enabled) {
    m_disabled.set(static_cast<size_t>(control), !enabled);
}

void DeviceWindow::requestFocus(Focus focus) {
    // The counter grows even for the same target, so a view can tell a second request for the
    // table from the first.
    m_focus = focus;
    ++m_focusRequests;
    notifyChanged();
}

void DeviceWindow::end(int code) {
    // The code is stored before the signal, so a handler reading resultCode sees the new code.
    m_result = code;
    emit finished(code);
}

void DeviceWindow::notifyChanged() {
    emit changed();
}

QString DeviceWindow::Get_Item_Text(qint64 row, const QString& key) const {
    if (row < 0 || row >= nsPortListData.size())
        return QString();
    return nsPortListData.at(row).value(key);
}

void DeviceWindow::Update_Column_Value_For_Main_array(const QString& path, const QString& key,
                                                      const QString& value) {
    m_selection.Update_Column_Value_For_Main_array(path, key, value);
}

bool DeviceWindow::hasHighlightedRow() const {
    return Prev_Index >= 0 && Prev_Index < nsPortListData.size();
}

bool DeviceWindow::takeHighlightedRow(qint64 row) {
    if (row < 0 || row >= nsPortListData.size()) {
        // A click beside the rows keeps the device that was highlighted.
        notifyChanged();
        return false;
    }
    // Picking the highlighted row again returns false, so the settings fields are not reset and
    // refilled over what the user typed.
    if (row == Prev_Index)
        return false;
    Prev_Index = row;
    return true;
}

void DeviceWindow::resetSmscControls() {
    _def_smsc_edit.clear();
    _cus_smsc_edit.clear();
    setEnabled(Control::DefSmsc, true);
    setEnabled(Control::CusSmsc, false);
    _cus_smsc_chk = false;
}

void DeviceWindow::fillSettingsFrom(const DeviceRecord& record) {
    _def_smsc_edit = record.value(DeviceKey::DefSmsc);
    _cus_smsc_edit = record.value(DeviceKey::CusSmsc);
    // The custom number counts as in use only when the record says Y and actually has a number.
    // The tick box is only ever set here; resetSmscControls is what clears it.
    const bool custom = record.value(DeviceKey::UseCusSmsc) == Yes && !_cus_smsc_edit.isEmpty();
    setEnabled(Control::CusSmsc, custom);
    setEnabled(Control::DefSmsc, !custom);
    if (custom)
        _cus_smsc_chk = true;
    const QString mode = record.value(DeviceKey::SmsMode);
    // A record whose mode is neither label leaves the radios and PDU_TEXT_MODE_SEL as they were.
    if (mode == PduMode) {
        PDU_TEXT_MODE_SEL = 1;
        _pdu_mode_rd = true;
        _text_mode_rd = false;
    } else if (mode == TextMode) {
        PDU_TEXT_MODE_SEL = 2;
        _pdu_mode_rd = false;
        _text_mode_rd = true;
    }
}

QString DeviceWindow::validCustomSmsc() const {
    const QString number = Clean_Number(_cus_smsc_edit);
    // An over-long or non-dialable number gives the empty string, which callers take as invalid.
    if (number.size() > MaxNumberLength || !isDialableNumber(number))
        return QString();
    return number;
}

bool DeviceWindow::isDialableNumber(const QString& number) {
    // The leading plus becomes 00 only for the search for further plus signs. For example, "+4477"
    // becomes "004477" and passes, while "44+77" fails. Check_Ph_Number still receives the number
    // as given.
    const QString withoutLeadingPlus =
        number.startsWith(QLatin1Char('+')) ? QStringLiteral("00") + number.mid(1) : number;
    // Check_Ph_Number answers true for a number it rejects.
    return !withoutLeadingPlus.contains(QLatin1Char('+')) && !Check_Ph_Number(number, false);
}

QString DeviceWindow::serviceCentreOf(const DeviceRecord& record) {
    // The number is trimmed, so a custom number made of blanks counts as no custom centre.
    return record.value(DeviceKey::UseCusSmsc) == Yes ? Trim_Str(record.value(DeviceKey::CusSmsc))
                                                      : QString();
}

QString DeviceWindow::smscRefusal(const DeviceRecord& record) {
    // This check comes first. With Y, an empty custom number and an empty default, the
    // default-missing text wins over the custom one.
    if (serviceCentreOf(record).isEmpty() && record.value(DeviceKey::DefSmsc).isEmpty())
        return DefaultSmscMissingText;
    // A custom centre switched on without a number, while the device's own is known.
    if (record.value(DeviceKey::UseCusSmsc) == Yes && record.value(DeviceKey::CusSmsc).isEmpty())
        return CustomSmscMissingText;
    return QString();
}

bool DeviceWindow::storeCustomSmsc() {
    const QString number = validCustomSmsc();
    if (number.isEmpty())
        return false;
    // Stores the cleaned number, not the text as typed.
    Update_custom_smsc_val_in_list(number);
    return true;
}

bool DeviceWindow::Update_Custom_Smsc_Func_Call() {
    // With the tick box off, nothing is checked or stored and the rule passes.
    if (!_cus_smsc_chk || storeCustomSmsc())
        return true;
    Show_Alert(InvalidSmscText);
    return false;
}

void DeviceWindow::update_custom_smsc() {
    // Unlike Update_Custom_Smsc_Func_Call, this checks the field even when the tick box is off,
    // and it sends focus back to the field on failure.
    if (storeCustomSmsc())
        return;
    Show_Alert(InvalidSmscText);
    requestFocus(Focus::CustomSmsc);
}

void DeviceWindow::Update_custom_smsc_val_in_list(const QString& number) {
    if (number.isEmpty())
        return;
    // Both keys are written, so serviceCentreOf and smscRefusal see the number as in use.
    Update_Column_Value(_port_det_edit, DeviceKey::CusSmsc, number);
    Update_Column_Value(_port_det_edit, DeviceKey::UseCusSmsc, Yes);
}

void DeviceWindow::Custom_SMSC_Pressed(bool on) {
    _cus_smsc_chk = on;
    setEnabled(Control::DefSmsc, !on);
    setEnabled(Control::CusSmsc, on);
    // Unticking clears the stored number and its Y, so a later send uses the device's own centre.
    if (!on) {
        _cus_smsc_edit.clear();
        Update_Column_Value(_port_det_edit, DeviceKey::UseCusSmsc, No);
        Update_Column_Value(_port_det_edit, DeviceKey::CusSmsc, QString());
    } else if (!Clean_Number(_cus_smsc_edit).isEmpty()) {
        Update_Custom_Smsc_Func_Call();
    }
    notifyChanged();
}

void DeviceWindow::PDU_Mode_Radio() {
    if (PDU_TEXT_MODE_SEL == 1)
        return;
    // The mode changes only when the custom-number rule passes; a ticked box with an invalid
    // number alerts, and the mode stays as it was.
    if (Update_Custom_Smsc_Func_Call()) {
        PDU_TEXT_MODE_SEL = 1;
        Update_Column_Value(_port_det_edit, DeviceKey::SmsMode, PduMode);
    }
    // On a refusal the radios go back to the mode in force.
    _pdu_mode_rd = PDU_TEXT_MODE_SEL == 1;
    _text_mode_rd = PDU_TEXT_MODE_SEL == 2;
    notifyChanged();
}

void DeviceWindow::Text_Mode_Radio() {
    if (PDU_TEXT_MODE_SEL == 2)
        return;
    if (Update_Custom_Smsc_Func_Call()) {
        // The info alert comes before the mode is stored, and only when the switch is allowed.
        Show_Alert(TextModeInfoText);
        PDU_TEXT_MODE_SEL = 2;
        Update_Column_Value(_port_det_edit, DeviceKey::SmsMode, TextMode);
    }
    _pdu_mode_rd = PDU_TEXT_MODE_SEL == 1;
    _text_mode_rd = PDU_TEXT_MODE_SEL == 2;
    notifyChanged();
}

void DeviceWindow::customSmscEdited(const QString& text) {
    // Text typed past MaxNumberLength is cut to that length rather than refused.
    _cus_smsc_edit = Left_Str(text, MaxNumberLength);
    notifyChanged();
}

void DeviceWindow::testNumberEdited(const QString& text) {
    test_sms_num = Left_Str(text, MaxNumberLength);
    notifyChanged();
}

void DeviceWindow::Send_Test_SMS_Pressed() {
    // Sends the fixed test text through the same checks as any other content.
    sendMessagePressed({TestMessageText, false, false});
}

void DeviceWindow::sendMessagePressed(const TestMessage::Content& content) {
    // A press while a test runs is ignored without an alert.
    if (isTestRunning())
        return;
    if (nsPortListData.isEmpty()) {
        Show_Alert(DeviceListEmptyText);
        requestFocus(Focus::Table);
        return;
    }
    if (!hasHighlightedRow()) {
        Show_Alert(SelectDeviceText);
        requestFocus(Focus::Table);
        return;
    }
    if (!Update_Custom_Smsc_Func_Call())
        return;
    // Taken after the rule stored the custom number, so the send uses what the user typed.
    const DeviceRecord& device = nsPortListData.at(Prev_Index);
    TestMessage::start(
        this, m_engine,
        {Trim_Str(test_sms_num), device, smsCapableOf(device), openFailureText(), content});
}

void DeviceWindow::Show_Create_Modeless() {
    // The flag is set before the sheet appears, so isEnabled already reports the two fields
    // disabled when the view redraws.
    m_waitShown = true;
    UiServices::instance().showWait(this);
    notifyChanged();
}

void DeviceWindow::Hide_Destroy_Modeless() {
    // The flag is cleared and the view redrawn before the sheet goes away, the reverse of the
    // order used to show it.
    m_waitShown = false;
    notifyChanged();
    UiServices::instance().hideWait(this);
}
