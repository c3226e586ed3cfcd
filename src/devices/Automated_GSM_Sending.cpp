/*
 * Controller of the SMS connection test window. It keeps the device list in nsPortListData and the
 * selected device's test cases in nsCaseListData, and tells its view of every change through
 * changed. Open_Automated_SMS_Wnd fills the device list and shows the window modally through
 * UiServices; selecting a device loads its cases. Start hands the cases to ConnectionTestThread,
 * which shares m_engine and its running and stop flags with this object; beginTest through endTest
 * are the test's steps on the main thread, and endTest clears running. Applying a case passes its
 * settings to the opening DeviceWindow and marks the device row applied, which Close checks.
 */
#include "devices/Automated_GSM_Sending.h"

#include "common/StringHelpers.h"
#include "common/Timing.h"
#include "common/UiServices.h"
#include "devices/ConnectionTestThread.h"
#include "devices/DeviceSelection.h"
#include "devices/DeviceWindow.h"
#include "devices/Phone_List_Wnd.h"

#include <algorithm>

const QString Automated_GSM_Sending::CaseListEmptyText = QStringLiteral("Case list is empty.");
const QString Automated_GSM_Sending::SelectSettingsText =
    QStringLiteral("Please select at least one connection settings for sending SMS.");
const QString Automated_GSM_Sending::InProgressText =
    QStringLiteral("Device connection test is in progress. To perform this operation either stop "
                   "the current process or wait for the test to be completed.");
const QString Automated_GSM_Sending::StopQuestion =
    QStringLiteral("Device connection test process has not been completed yet. Are you sure you "
                   "want to stop the process?");
const QString Automated_GSM_Sending::ClearQuestionFormat =
    QStringLiteral("Are you sure you want to clear the last connection test results performed "
                   "on \" %1 \"");
// Filled with the case description, the model and the port name.
const QString Automated_GSM_Sending::ApplyQuestionFormat =
    QStringLiteral("You have selected '%1' settings for sending SMS using '%2' connected at "
                   "%3.\n\nDo you want to continue with selected settings?");
// Filled with the case description and the model.
const QString Automated_GSM_Sending::AppliedFormat = QStringLiteral(
    "Selected connection settings '%1' for device '%2' have been applied successfully.");
const QString Automated_GSM_Sending::CloseQuestionFormat =
    QStringLiteral("You have not selected any connection settings yet %1.\nAre you sure to "
                   "continue?");
const QString Automated_GSM_Sending::MoreInfoText = QStringLiteral(
    "You can find SMSC Number in 'SMS Service Center' Details in the SMS Settings of your "
    "Device.\n\nCorrect SMS Service Center number starts with '+' or '00' before your country "
    "code (e.g. +65 or 0044). Contact your service provider to know their SMSC number, if you "
    "cannot locate it in SMS Settings of you Device.");
const QString Automated_GSM_Sending::StartTitleFormat =
    QStringLiteral("Start Test for Device Connected at : \n%1");
const QString Automated_GSM_Sending::NotWorkingText =
    QStringLiteral("\nSelected device is not working properly.");
const QString Automated_GSM_Sending::ConnectionErrorStatus =
    QStringLiteral("Device Connection Error");
const QString Automated_GSM_Sending::StoppedStatus = QStringLiteral("Stopped");

namespace {

// The SettingUse value marking a device whose settings were applied; Close counts every other row
// as unapplied.
const QString Applied = QStringLiteral("Y");
// The status line beginTest shows before any case has run.
const QString ConnectingStatus = QStringLiteral("Connecting Device");
const QString UnappliedPortsPrefix = QStringLiteral("for device connected at ");
constexpr double ProgressTickSeconds = 0.5;

} // namespace

Automated_GSM_Sending::Automated_GSM_Sending(DeviceSelection& selection, QObject* parent)
    : QObject(parent)
    , m_selection(selection)
    , m_engine(std::make_shared<ConnectionTestEngine>()) {
    // Each tick advances progressValue; the timer runs from startProgressTimer until endTest stops
    // it.
    connect(&msend_modTimer, &QTimer::timeout, this,
            &Automated_GSM_Sending::Timer_Curr_Prg_Send_Modeless);
}

Automated_GSM_Sending::~Automated_GSM_Sending() = default;

bool Automated_GSM_Sending::isRunning() const {
    // The flag is shared with the test thread through m_engine, so it is read atomically.
    return m_engine->running.load();
}

bool Automated_GSM_Sending::isEnabled(Control control) const {
    // m_disabled stores disabled bits, so every control starts out enabled.
    return !m_disabled.test(static_cast<size_t>(control));
}

void Automated_GSM_Sending::setEnabled(Control control, bool enabled) {
    m_disabled.set(static_cast<size_t>(control), !enabled);
}

void Automated_GSM_Sending::requestFocus(Focus focus) {
    // The count grows on every request, so a view comparing counts can tell a new request for the
    // same field from a repeat of the old one.
    m_focus = focus;
    ++m_focusRequests;
    notifyChanged();
}

void Automated_GSM_Sending::notifyChanged() {
    emit changed();
}

// ---- Opening ---------------------------------------------------------------------------------

void Automated_GSM_Sending::Open_Automated_SMS_Wnd(DeviceWindow& opener, const QString& testNumber,
                                                   const QList<ConnectionTestRow>& passData) {
    // Kept so Use_Settings_Button_Presses can hand applied settings back to this window.
    m_opener = &opener;
    nsPortListData.clear();
    nsCaseListData.clear();
    // Reset to -1 so selecting row 0 below is not mistaken for reselecting the current device.
    Prev_Index = -1;
    selectedCase = -1;
    for (QString* field : {&_comport_edit, &_port_det_edit, &_model_edit, &_def_smsc_edit,
                           &_cus_smsc_edit, &m_info_str, &startTitle, &_st_status})
        field->clear();
    // Only port name, path and model come from passData; settings use, history and last centre
    // start empty.
    for (const ConnectionTestRow& record : passData)
        Create_Port_List(record.value(DeviceKey::ComPort), record.value(DeviceKey::PortDetail),
                         QString(), QString(), QString(), record.value(DeviceKey::Model));
    // The first device is selected at once so its cases show when the window opens.
    if (!nsPortListData.isEmpty())
        tableViewSelectionDidChange(0);
    // Capped at MaxNumberLength characters, as testNumberEdited does for typed text.
    test_sms_num = Left_Str(testNumber, MaxNumberLength);
    m_result = 0;
    notifyChanged();
    // Blocks until the window is closed.
    UiServices::instance().runModal(this);
}

void Automated_GSM_Sending::Create_Port_List(const QString& name, const QString& path,
                                             const QString& settingUse, const QString& history,
                                             const QString& lastSmsc, const QString& model) {
    const QString trimmed = Trim_Str(name);
    // Rows with a blank port name are skipped; the stored name is trimmed.
    if (trimmed.isEmpty())
        return;
    nsPortListData.append({{DeviceKey::ComPort, trimmed},
                           {DeviceKey::PortDetail, path},
                           {ConnectionTestKey::SettingUse, settingUse},
                           {ConnectionTestKey::History, history},
                           {ConnectionTestKey::LastSmsc, lastSmsc},
                           {DeviceKey::Model, model}});
    notifyChanged();
}

// ---- Tables ----------------------------------------------------------------------------------

void Automated_GSM_Sending::tableViewSelectionDidChange(qint64 row) {
    // The test's cases stay put while it runs (the table is disabled then as well).
    if (isRunning() || row < 0 || row >= nsPortListData.size()) {
        notifyChanged(); // the previous device shows highlighted again
        return;
    }
    // Reselecting the current device keeps its cases and their statuses as they are.
    if (row == Prev_Index)
        return;
    Prev_Index = row;
    const ConnectionTestRow& device = nsPortListData.at(row);
    _comport_edit = device.value(DeviceKey::ComPort);
    _port_det_edit = device.value(DeviceKey::PortDetail);
    m_info_str = Get_Device_Details(_port_det_edit);
    startTitle = StartTitleFormat.arg(_comport_edit);

    const auto detail = [this](const QString& key) {
        // Model, default centre and supported SMS mode come from the device selection by path, not
        // from the row.
        return m_selection.Get_Sel_Port_Details(_port_det_edit, key);
    };
    _model_edit = Trim_Str(detail(DeviceKey::Model));
    _def_smsc_edit = Trim_Str(detail(DeviceKey::DefSmsc));
    _cus_smsc_edit = device.value(ConnectionTestKey::LastSmsc);
    // Cases are rebuilt from the supported SMS mode, default centre, model and the row's History,
    // the string endTest records.
    nsCaseListData =
        ConnectionTestCases::casesFor(detail(DeviceKey::SupSmsMode), _def_smsc_edit, _model_edit,
                                      device.value(ConnectionTestKey::History));
    // No case is selected after a device change, so Use Settings asks for one.
    selectedCase = -1;
    notifyChanged();
}

void Automated_GSM_Sending::caseSelectionDidChange(qint64 row) {
    // Any row outside the case list leaves no case selected.
    selectedCase = row >= 0 && row < nsCaseListData.size() ? row : -1;
}

QString Automated_GSM_Sending::Get_Item_Text(qint64 row, const QString& key) const {
    if (row < 0 || row >= nsPortListData.size())
        return QString();
    return nsPortListData.at(row).value(key);
}

QString Automated_GSM_Sending::Get_Item_Text_Case_List(qint64 row, const QString& key) const {
    if (row < 0 || row >= nsCaseListData.size())
        return QString();
    return nsCaseListData.at(row).value(key);
}

void Automated_GSM_Sending::Set_Item_Text(qint64 row, const QString& key, const QString& value) {
    if (row < 0 || row >= nsPortListData.size())
        return;
    nsPortListData[row].insert(key, value);
    notifyChanged();
}

void Automated_GSM_Sending::Set_Item_Text_Case_List(qint64 row, const QString& key,
                                                    const QString& value) {
    if (row < 0 || row >= nsCaseListData.size())
        return;
    nsCaseListData[row].insert(key, value);
    notifyChanged();
}

QString Automated_GSM_Sending::Get_Device_Details(const QString& path) const {
    const QList<DeviceRecord> details = m_selection.deviceDetails();
    // The first device record with the same path; empty text when none matches.
    const auto found = std::find_if(details.cbegin(), details.cend(), [&](const DeviceRecord& r) {
        return r.value(DeviceKey::PortDetail) == path;
    });
    return found == details.cend() ? QString() : Phone_List_Wnd::detailsText(*found);
}

qint64 Automated_GSM_Sending::rowOf(const QString& path) const {
    for (qint64 row = 0; row < nsPortListData.size(); ++row) {
        if (nsPortListData.at(row).value(DeviceKey::PortDetail) == path)
            return row;
    }
    // -1 when no row has the path; Set_Item_Text ignores -1.
    return -1;
}

// ---- Commands --------------------------------------------------------------------------------

bool Automated_GSM_Sending::checkDeviceRow() {
    if (nsPortListData.isEmpty()) {
        Show_Alert(DeviceWindow::DeviceListEmptyText);
        requestFocus(Focus::PortTable);
        return false;
    }
    // A device row must be selected and its port name and path loaded.
    if (Prev_Index < 0 || Prev_Index >= nsPortListData.size() || _comport_edit.isEmpty() ||
        _port_det_edit.isEmpty()) {
        Show_Alert(DeviceWindow::SelectDeviceText);
        requestFocus(Focus::PortTable);
        return false;
    }
    return true;
}

QString Automated_GSM_Sending::requiredCustomSmsc() {
    // An empty result means the number is invalid; the alert and focus follow here, and callers
    // stop on empty.
    const QString number = DeviceWindow::validSmscNumber(_cus_smsc_edit);
    if (number.isEmpty()) {
        Show_Alert(DeviceWindow::InvalidSmscText);
        requestFocus(Focus::CustomSmsc);
    }
    return number;
}

void Automated_GSM_Sending::Start_Case_Button_Presses() {
    if (isRunning() || !checkDeviceRow())
        return;
    const QString customSmsc = requiredCustomSmsc();
    if (customSmsc.isEmpty())
        return;
    // Spaces and hyphens as users type them, like the service centre.
    const QString number = Clean_Number(test_sms_num);
    if (!DeviceWindow::isDialableNumber(number)) {
        Show_Alert(DeviceWindow::TestNumberInvalidText);
        requestFocus(Focus::TestNumber);
        return;
    }
    // The centre used is remembered on the device row before the test starts.
    Set_Item_Text(Prev_Index, ConnectionTestKey::LastSmsc, customSmsc);
    // Set here rather than on the thread, so that a second press cannot start a second test.
    m_engine->stop = false;
    m_engine->running = true;
    // The test thread receives the path, centre, cleaned number and the current cases.
    ConnectionTestThread::start(this, m_engine,
                                {_port_det_edit, customSmsc, number, nsCaseListData});
    notifyChanged();
}

void Automated_GSM_Sending::Stop_Button_Presses() {
    // A No leaves the test running.
    if (!isRunning() || !Ask_Yes_No(StopQuestion))
        return;
    // The test may have ended while the question was open.
    if (!isRunning())
        return;
    // Asks the test through the shared engine to stop.
    m_engine->stop = true;
    // Until the case at hand is done; the test takes the sheet away when it ends.
    Show_Create_Modeless();
}

void Automated_GSM_Sending::Clear_Status_Button_Presses() {
    if (isRunning() || !checkDeviceRow())
        return;
    // Clearing is offered only when some case has a status.
    const bool anyStatus =
        std::any_of(nsCaseListData.cbegin(), nsCaseListData.cend(), [](const auto& row) {
            return !row.value(ConnectionTestKey::Status).isEmpty();
        });
    if (!anyStatus || !Ask_Yes_No(ClearQuestionFormat.arg(_model_edit)))
        return;
    // History and each case status are cleared, so reselecting the device shows no results.
    Set_Item_Text(Prev_Index, ConnectionTestKey::History, QString());
    for (qint64 row = 0; row < nsCaseListData.size(); ++row)
        Set_Item_Text_Case_List(row, ConnectionTestKey::Status, QString());
}

void Automated_GSM_Sending::Use_Settings_Button_Presses() {
    if (isRunning()) {
        Show_Alert(InProgressText);
        return;
    }
    if (!checkDeviceRow())
        return;
    const QString customSmsc = requiredCustomSmsc();
    if (customSmsc.isEmpty())
        return;
    if (nsCaseListData.isEmpty()) {
        Show_Alert(CaseListEmptyText);
        requestFocus(Focus::CaseTable);
        return;
    }
    // A case row must be selected, as kept by caseSelectionDidChange.
    if (selectedCase < 0 || selectedCase >= nsCaseListData.size()) {
        Show_Alert(SelectSettingsText);
        requestFocus(Focus::CaseTable);
        return;
    }
    const QString description =
        Get_Item_Text_Case_List(selectedCase, ConnectionTestKey::Description);
    if (!Ask_Yes_No(ApplyQuestionFormat.arg(description, _model_edit, _comport_edit)))
        return;

    const QString key = Get_Item_Text_Case_List(selectedCase, ConnectionTestKey::CaseName);
    // The case name decides PDU mode and whether the custom centre goes along; otherwise an empty
    // centre is passed.
    const bool custom = ConnectionTestCases::usesCustomCentre(key);
    // m_opener is null until Open_Automated_SMS_Wnd has run.
    if (m_opener)
        m_opener->applyTestedSettings(_port_det_edit, ConnectionTestCases::isPdu(key), custom,
                                      custom ? customSmsc : QString());
    // Marked applied so Close no longer lists this device.
    Set_Item_Text(Prev_Index, ConnectionTestKey::SettingUse, Applied);
    Set_Item_Text(Prev_Index, ConnectionTestKey::LastSmsc, customSmsc);
    Show_Alert(AppliedFormat.arg(description, _model_edit));
}

void Automated_GSM_Sending::Close_Button_Presses() {
    if (isRunning()) {
        Show_Alert(InProgressText);
        return;
    }
    QStringList unapplied;
    for (const ConnectionTestRow& device : nsPortListData) {
        if (device.value(ConnectionTestKey::SettingUse) != Applied)
            unapplied << device.value(DeviceKey::ComPort);
    }
    // Unapplied ports COM3 and COM5 put "for device connected at COM3,COM5" into the question.
    if (!unapplied.isEmpty() && !Ask_Yes_No(CloseQuestionFormat.arg(
                                    UnappliedPortsPrefix + unapplied.join(QLatin1Char(',')))))
        return;
    // The window closes with result 0 whether or not settings were applied.
    m_result = 0;
    emit finished(0);
}

void Automated_GSM_Sending::More_Info_SMSC_Pressed() {
    Show_Alert(MoreInfoText);
}

void Automated_GSM_Sending::customSmscEdited(const QString& text) {
    // Typed text is cut to MaxNumberLength characters.
    _cus_smsc_edit = Left_Str(text, MaxNumberLength);
    notifyChanged();
}

void Automated_GSM_Sending::testNumberEdited(const QString& text) {
    test_sms_num = Left_Str(text, MaxNumberLength);
    notifyChanged();
}

// ---- The test's steps on the main thread -----------------------------------------------------

void Automated_GSM_Sending::beginTest() {
    // Statuses are cleared directly, without a signal per row; one changed signal follows.
    for (qint64 row = 0; row < nsCaseListData.size(); ++row)
        nsCaseListData[row].insert(ConnectionTestKey::Status, QString());
    progressValue = 0;
    _st_status = ConnectingStatus;
    notifyChanged();
}

void Automated_GSM_Sending::showTestControls(bool shown) {
    m_testControlsShown = shown;
    // While the test controls show, the custom centre, test number and device table are disabled,
    // so the inputs of a running test cannot change.
    for (const Control control : {Control::CusSmsc, Control::TestNumber, Control::PortTable})
        setEnabled(control, !shown);
    notifyChanged();
}

void Automated_GSM_Sending::startProgressTimer() {
    // Floored at 1 so the timer never gets a zero interval.
    const auto interval = std::max<qint64>(1, Timing::seconds(ProgressTickSeconds).count());
    msend_modTimer.start(static_cast<int>(interval));
}

void Automated_GSM_Sending::Timer_Curr_Prg_Send_Modeless() {
    // Climbs 0, 20, 40, 60, 80, 100 and then wraps to 20, never 0, so the bar keeps looping while
    // the test runs.
    progressValue = progressValue == 100 ? 20 : std::min(100, progressValue + 20);
    notifyChanged();
}

void Automated_GSM_Sending::endTest(const QString& path, const QString& unrunStatus,
                                    bool recordHistory) {
    // Cases the test did not reach get unrunStatus, such as StoppedStatus; cases with a result
    // keep it.
    if (!unrunStatus.isEmpty()) {
        for (ConnectionTestRow& testCase : nsCaseListData) {
            if (testCase.value(ConnectionTestKey::Status).isEmpty())
                testCase.insert(ConnectionTestKey::Status, unrunStatus);
        }
    }
    // The row is found by path, so the history lands on the tested device; an unknown path writes
    // nothing.
    if (recordHistory)
        Set_Item_Text(rowOf(path), ConnectionTestKey::History,
                      ConnectionTestCases::historyOf(nsCaseListData));
    msend_modTimer.stop();
    showTestControls(false);
    // The wait sheet from Stop is removed only if it was shown.
    if (m_waitShown)
        Hide_Destroy_Modeless();
    // Cleared last, so isRunning stays true until the timer, controls and sheet are back to rest.
    m_engine->running = false;
    notifyChanged();
}

void Automated_GSM_Sending::Show_Create_Modeless() {
    // Set before showWait so endTest knows to take the sheet down.
    m_waitShown = true;
    UiServices::instance().showWait(this);
    notifyChanged();
}

void Automated_GSM_Sending::Hide_Destroy_Modeless() {
    // The flag is cleared and the view notified before the sheet goes.
    m_waitShown = false;
    notifyChanged();
    UiServices::instance().hideWait(this);
}
