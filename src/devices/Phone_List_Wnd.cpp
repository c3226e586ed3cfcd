/*
 * Drives the connection wizard. A scan on a detached thread finds the modems and fills the list
 * through a WizardScanSink. The user then ticks devices and adjusts their settings, and Select
 * checks each ticked device on the shared engine before accepting it into the DeviceSelection.
 * Each scan gets its own ScanRun carrying the stop flag, and m_scanRunning and m_selectRunning
 * keep a scan, a Select and a test message from overlapping. Controls are locked for the scan and
 * given back by finishScan, which the thread asks for through the sink when it ends.
 */
#include "devices/Phone_List_Wnd.h"

#include "common/StringHelpers.h"
#include "common/UiServices.h"
#include "common/UiThread.h"
#include "devices/DeviceConversation.h"
#include "devices/DeviceSelection.h"
#include "devices/WizardScanSink.h"

#include <exception>
#include <thread>

const QString Phone_List_Wnd::StopScanQuestion =
    QStringLiteral("\nTerminating the current process will stop scanning connected device. Are "
                   "you sure you want to continue?");
const QString Phone_List_Wnd::NotWorkingText =
    QStringLiteral("Either no Mobile Device is connected on this port or selected device is not "
                   "working properly.");
const QString Phone_List_Wnd::ContinueWithoutDeviceText =
    QStringLiteral("\n\nAre you sure you want to continue without selecting device?");
// The text is built once with the limit filled in, reading "At most 32 devices…".
const QString Phone_List_Wnd::TooManyDevicesText =
    QStringLiteral("At most %1 devices can send at the same time.\nPlease untick another device "
                   "before you tick this one.")
        .arg(DeviceSelection::MaxDevices);
const QString Phone_List_Wnd::DetailsFormat = QStringLiteral(
    "COM Port :%1\r\nManufacturer :%2\r\nModel :%3\r\nRevision :%4\r\nSupported SMS Mode :%5\r\n"
    "Battery :%6\r\nDefault SMSC No. :%7\r\nOperator Code :%8\r\nSignal Quality :%9\r\n");

namespace {

const QString OpenFailureText = QStringLiteral("\nSelected device is not working properly.");
const QString Ticked = QStringLiteral("1");
const QString NotTicked = QStringLiteral("0");
const QString LineBreak = QStringLiteral("\r\n");
// The per-read time-out, in seconds, for the device conversations that Select holds.
constexpr double ReadTimeoutSeconds = 1.0;

// Every control that a scan disables and gives back, except the stop button (the reverse).
constexpr DeviceWindow::Control ScanLockedControls[] = {
    DeviceWindow::Control::Table,      DeviceWindow::Control::PortName,
    DeviceWindow::Control::PortPath,   DeviceWindow::Control::DefSmsc,
    DeviceWindow::Control::CusSmsc,    DeviceWindow::Control::CusSmscChk,
    DeviceWindow::Control::SearchBtn,  DeviceWindow::Control::SelectBtn,
    DeviceWindow::Control::CancelBtn,  DeviceWindow::Control::DetailsText,
    DeviceWindow::Control::TestNumber, DeviceWindow::Control::TestButton,
    DeviceWindow::Control::PduRadio,   DeviceWindow::Control::TextRadio};

// What stays disabled after a scan that found nothing.
constexpr DeviceWindow::Control DeviceControls[] = {
    DeviceWindow::Control::TestNumber, DeviceWindow::Control::TestButton,
    DeviceWindow::Control::PduRadio,   DeviceWindow::Control::TextRadio,
    DeviceWindow::Control::DefSmsc,    DeviceWindow::Control::CusSmsc,
    DeviceWindow::Control::CusSmscChk};

// Looks for the substrings PDU and Text in the device's reported modes. A value holding both gives
// "PDU Mode & Text Mode", and a value holding neither gives "None".
QString supportedModeLabel(const QString& supported) {
    const bool pdu = supported.contains(QLatin1String("PDU"));
    const bool text = supported.contains(QLatin1String("Text"));
    if (pdu && text)
        return QStringLiteral("PDU Mode & Text Mode");
    if (pdu)
        return QStringLiteral("PDU Mode");
    if (text)
        return QStringLiteral("Text Mode");
    return QStringLiteral("None");
}

} // namespace

Phone_List_Wnd::Phone_List_Wnd(DeviceSelection& selection, QObject* parent)
    : DeviceWindow(selection, parent) {}

int Phone_List_Wnd::Stop_Modem_SRCH() const {
    return m_scan ? m_scan->Stop_Modem_SRCH.load() : 0;
}

QString Phone_List_Wnd::openFailureText() const {
    return OpenFailureText;
}

QString Phone_List_Wnd::smsCapableOf(const DeviceRecord& record) const {
    return record.value(DeviceKey::SmsCapable);
}

// ---- Scan ------------------------------------------------------------------------------------

void Phone_List_Wnd::Open_Ph_List_Wnd() {
    test_sms_num.clear();
    // The test number and the result are reset before the scan starts; the wizard then runs
    // modally while the scan fills it.
    m_result = 0;
    startScan();
    UiServices::instance().runModal(this);
}

void Phone_List_Wnd::Search_dev_Pressed() {
    // Ignored while anything else is using the engine or the window.
    if (isTestRunning() || m_scanRunning || m_selectRunning)
        return;
    startScan();
}

void Phone_List_Wnd::startScan() {
    // A scan still finishing its device after the user left waits for the engine in the new
    // thread; from now on only the new scan changes the window.
    m_scan = std::make_shared<ScanRun>();
    m_scanRunning = true;
    prepareScan();
    // The thread gets its own engine pointer, run and copy of the port list. It also gets a
    // QPointer, which becomes null if the window is destroyed, so the scan can outlive the window.
    std::thread(&Phone_List_Wnd::Find_Ph_Thread, QPointer<Phone_List_Wnd>(this), m_engine, m_scan,
                m_ports)
        .detach();
}

void Phone_List_Wnd::prepareScan() {
    // Clearing the highlight first makes the row that finishScan picks count as a new highlight.
    Prev_Index = -1;
    Set_Enable_Disable_On_Device_Seraching(false);
    if (isWaitShown())
        Hide_Destroy_Modeless(); // left over from a scan stopped by leaving the wizard
    nsPortListData.clear();
    progressMinimum = 0;
    progressMaximum = 0;
    progressValue = 0;
    _comport_edit.clear();
    _port_det_edit.clear();
    m_dev_det_str.clear();
    resetSmscControls();
    requestFocus(Focus::Table);
}

void Phone_List_Wnd::Find_Ph_Thread(QPointer<Phone_List_Wnd> wizard,
                                    std::shared_ptr<WindowEngine> engine,
                                    std::shared_ptr<ScanRun> run, PortEnumerator ports) {
    WizardScanSink sink(std::move(wizard), std::move(run));
    try {
        // Any other holder of the engine's busy mutex, such as a scan left from an earlier run,
        // waits until this scan ends.
        const std::lock_guard busy(engine->busy);
        engine->mfc_sms_obj.FindModems(ports);
        engine->mfc_sms_obj.GetModemPath(ports, sink);
    } catch (const std::exception& error) {
        // A failing scan is only logged; the window is still told to finish below, so its controls
        // come back.
        Log_Exception(QString::fromUtf8(error.what()));
    }
    // This runs after the lock is released, and also when the scan threw.
    sink.apply([](Phone_List_Wnd& w) { w.finishScan(); });
}

void Phone_List_Wnd::finishScan() {
    Set_Enable_Disable_On_Device_Seraching(true);
    m_scanRunning = false;
    // The flag is cleared only after Set_Enable_Disable_On_Device_Seraching has read it, because a
    // stop request (1) is what makes that call hide the wait sheet.
    m_scan->Stop_Modem_SRCH = 0;
    // With no devices found, the device controls stay off; otherwise the first row is highlighted
    // and its details are filled.
    if (nsPortListData.isEmpty()) {
        for (const Control control : DeviceControls)
            setEnabled(control, false);
        notifyChanged();
    } else {
        tableViewSelectionDidChange(0);
    }
}

void Phone_List_Wnd::Set_Enable_Disable_On_Device_Seraching(bool enabled) {
    for (const Control control : ScanLockedControls)
        setEnabled(control, enabled);
    setEnabled(Control::StopBtn, !enabled);
    progressValue = 0;
    notifyChanged();
    // Hides the wait sheet that a stop request showed, and only when the controls are being given
    // back.
    if (enabled && Stop_Modem_SRCH() == 1)
        Hide_Destroy_Modeless();
}

void Phone_List_Wnd::Stopmodem_Searching_pressed() {
    if (!m_scanRunning || !Ask_Yes_No(StopScanQuestion))
        return;
    Show_Create_Modeless();
    // The flag is set on the run that the scan's thread also holds, after the wait sheet is shown.
    m_scan->Stop_Modem_SRCH = 1;
}

void Phone_List_Wnd::ContinueOfflinePressed() {
    // Esc while Select checks the devices would close the wizard under the check.
    if (isTestRunning() || m_selectRunning)
        return;
    if (m_scanRunning) {
        if (!Ask_Yes_No(StopScanQuestion))
            return;
        // The scan finishes the device at hand in the background.
        Show_Create_Modeless();
        m_scan->Stop_Modem_SRCH = 1;
    }
    // Only the current device is cleared; the list and the earlier selection stay as they were.
    m_selection.setCurrentDevice(QString(), QString());
    end(0);
}

// ---- The list --------------------------------------------------------------------------------

void Phone_List_Wnd::Insert_port_in_List(const QString& path) {
    Create_Port_List(PortEnumerator::displayName(path), path, QString(), QString(), false);
}

void Phone_List_Wnd::Create_Port_List(const QString& name, const QString& path,
                                      const QString& status, const QString& imei, bool state) {
    const QString trimmed = Trim_Str(name);
    // A name that is blank after trimming adds no row.
    if (trimmed.isEmpty())
        return;
    nsPortListData.append({{DeviceKey::ComPort, trimmed},
                           {DeviceKey::PortDetail, path},
                           {DeviceKey::PortStatus, status},
                           {DeviceKey::Imei, imei},
                           {DeviceKey::State, state ? Ticked : NotTicked}});
    notifyChanged();
}

void Phone_List_Wnd::replaceRecord(const QString& path, const DeviceRecord& record) {
    for (DeviceRecord& row : nsPortListData) {
        if (row.value(DeviceKey::PortDetail) == path) {
            // The whole record is replaced. A path not in the list changes nothing, but the views
            // are still told.
            row = record;
            break;
        }
    }
    notifyChanged();
}

void Phone_List_Wnd::setProgressRange(int minimum, int maximum) {
    progressMinimum = minimum;
    progressMaximum = maximum;
    notifyChanged();
}

void Phone_List_Wnd::setProgressValue(int value) {
    progressValue = value;
    notifyChanged();
}

void Phone_List_Wnd::Update_Column_Value(const QString& path, const QString& key,
                                         const QString& value) {
    for (DeviceRecord& row : nsPortListData) {
        if (row.value(DeviceKey::PortDetail) == path) {
            // A new record in the row's place: whoever holds the old one keeps its values.
            DeviceRecord changed = row;
            changed.insert(key, value);
            row = changed;
            break;
        }
    }
    notifyChanged();
}

void Phone_List_Wnd::setDeviceTicked(qint64 row, bool on) {
    if (row < 0 || row >= nsPortListData.size())
        return;
    // Only a new tick counts against the limit. With 32 ticked, ticking a 33rd is refused, while
    // unticking, or ticking a row that is already ticked, always goes through.
    if (on && !isTicked(nsPortListData.at(row)) &&
        Count_For_Device_Selection() >= static_cast<quint32>(DeviceSelection::MaxDevices)) {
        Show_Alert(TooManyDevicesText);
        notifyChanged(); // the box shows unticked again
        return;
    }
    nsPortListData[row].insert(DeviceKey::State, on ? Ticked : NotTicked);
    notifyChanged();
}

void Phone_List_Wnd::tableViewSelectionDidChange(qint64 row) {
    // Ignored while a scan runs, and for the same row or a row outside the list, as
    // takeHighlightedRow decides.
    if (m_scanRunning || !takeHighlightedRow(row))
        return;
    const DeviceRecord& record = nsPortListData.at(Prev_Index);
    _comport_edit = record.value(DeviceKey::ComPort);
    _port_det_edit = record.value(DeviceKey::PortDetail);
    // The fields are cleared first, so the custom tick box, which fillSettingsFrom only ever sets,
    // starts off for each device.
    resetSmscControls();
    // Besides building the text, this fills the settings fields from the record.
    m_dev_det_str = Get_And_Fill_Details(_port_det_edit);
    notifyChanged();
}

QString Phone_List_Wnd::Get_And_Fill_Details(const QString& path) {
    for (const DeviceRecord& record : nsPortListData) {
        if (record.value(DeviceKey::PortDetail) != path)
            continue;
        const QString text = DetailsFormat.arg(
            record.value(DeviceKey::ComPort), record.value(DeviceKey::Manufacture),
            record.value(DeviceKey::Model), record.value(DeviceKey::Revision),
            supportedModeLabel(record.value(DeviceKey::SupSmsMode)),
            record.value(DeviceKey::Battery), record.value(DeviceKey::DefSmsc),
            record.value(DeviceKey::Operator), record.value(DeviceKey::Signal));
        // Only the first record with the path is shown and fills the settings.
        fillSettingsFrom(record);
        return text;
    }
    return QString();
}

bool Phone_List_Wnd::Check_For_One_Extension_Selection() const {
    return Count_For_Device_Selection() > 0;
}

quint32 Phone_List_Wnd::Count_For_Device_Selection() const {
    quint32 count = 0;
    for (const DeviceRecord& record : nsPortListData) {
        if (isTicked(record))
            ++count;
    }
    return count;
}

// ---- Choosing --------------------------------------------------------------------------------

void Phone_List_Wnd::Sel_Device_Pressed() {
    // The engine is busy while a test message, a scan or the check of an earlier Select runs;
    // the window keeps taking keys meanwhile, and Enter or Space would press Select again.
    if (isTestRunning() || m_scanRunning || m_selectRunning)
        return;
    // Every return inside Multi_Phone_Selected_Func comes back here, so the flag is cleared after
    // the check.
    m_selectRunning = true;
    Multi_Phone_Selected_Func();
    m_selectRunning = false;
}

void Phone_List_Wnd::Multi_Phone_Selected_Func() {
    if (nsPortListData.isEmpty()) {
        Show_Alert(DeviceListEmptyText);
        requestFocus(Focus::Table);
        return;
    }
    // At least one row must be ticked and one highlighted; the highlighted row need not be ticked.
    if (!Check_For_One_Extension_Selection() || !hasHighlightedRow()) {
        Show_Alert(SelectDeviceText);
        requestFocus(Focus::Table);
        return;
    }
    // The highlighted device's custom number is checked and stored before any device is touched.
    if (!Update_Custom_Smsc_Func_Call())
        return;

    Show_Create_Modeless();
    // The earlier selection is dropped, so a second Select starts over rather than adding to the
    // first.
    m_selection.clear();
    const quint32 ticked = Count_For_Device_Selection();
    // The list does not change meanwhile: this all runs on the main thread.
    const QList<DeviceRecord> records = nsPortListData;
    for (const DeviceRecord& record : records) {
        if (!isTicked(record))
            continue;
        const QString refusal = checkAndAccept(record);
        if (refusal.isEmpty())
            continue;
        const QString text = record.value(DeviceKey::ComPort) + LineBreak + refusal;
        // With a single ticked device, its refusal ends the Select; with more, the user chooses.
        // For example, with three ticked and the second refused, Yes goes on to the third. No
        // stops with the first already accepted and the wizard left open.
        if (ticked == 1) {
            Show_Alert(text);
            Hide_Destroy_Modeless();
            return;
        }
        if (!Ask_Yes_No(text + ContinueWithoutDeviceText)) {
            Hide_Destroy_Modeless();
            return;
        }
    }
    Hide_Destroy_Modeless();
    // The wizard ends with 1 only when some device was accepted; if every device was refused, it
    // stays open.
    if (!m_selection.selectedDevices().isEmpty())
        end(1);
}

QString Phone_List_Wnd::checkAndAccept(const DeviceRecord& record) {
    // Settings that cannot send are refused before the device is disturbed.
    const QString smscProblem = smscRefusal(record);
    if (!smscProblem.isEmpty())
        return smscProblem;
    const QString mode = record.value(DeviceKey::SmsMode);
    // The mode must be one of the two labels; an empty or other value is refused.
    if (mode != PduMode && mode != TextMode)
        return ModeMissingText;

    // A device that does not answer costs seconds of retries: talk to it off the main thread so
    // the wizard keeps painting its please-wait sheet.
    bool answered = false;
    UiThread::runAside([&] {
        DIDIDO& device = engine();
        // The descriptor stays -1 when the port does not open, and close still runs with it.
        int fd = -1;
        if (DeviceConversation::open(device, record.value(DeviceKey::PortDetail),
                                     ReadTimeoutSeconds, fd)) {
            // The device is reset, then its connection is checked; the extra SMS commands go only
            // to a device that answered.
            device.ATZ_reset_Modem(fd);
            answered = device.Check_Connection(fd);
            if (answered)
                device.More_SMS_Comnd(fd);
        }
        // Called whether or not open succeeded, so the engine's port object is dropped even after
        // a failed open.
        DeviceConversation::close(device, fd);
    });
    if (!answered)
        return NotWorkingText;
    // Only a device that answered is accepted, and it becomes the selection's current device.
    m_selection.accept(record);
    return QString();
}
