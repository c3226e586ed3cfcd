/*
 * Drives one sending run from the main window. Open_SMS_Sending_Dialog resets the run's state,
 * spawns Load_Thread and shows the window; the loader builds the rows and starts or resumes the
 * journal, then spawns the device starter, which opens each chosen device and spawns one
 * SendingWorker per device. Workers report results through Update_List_After_Sending, which writes
 * the journal line on the worker thread and applies the row change on the main thread. WindowState
 * changes on the main thread only, through update or code already running there. A finish watcher
 * thread waits until no row is pending, then shows the end state and removes the journal.
 */
#include "sending/SMS_Sending.h"

#include "common/StringHelpers.h"
#include "common/Timing.h"
#include "common/UiServices.h"
#include "common/UiThread.h"
#include "devices/DeviceConversation.h"
#include "devices/DeviceSelection.h"
#include "modem/DeviceSlots.h"
#include "sending/DelayedDelivery.h"
#include "sending/DeviceFiguresModel.h"
#include "sending/DeviceOpener.h"
#include "sending/RunRows.h"
#include "sending/SendingStatusExport.h"
#include "sending/SendingTableModel.h"
#include "sending/SendingWorker.h"

#include <QCoreApplication>

namespace {

const QString PopulatingState =
    QStringLiteral("Populating Phone Numbers and Message List, Please wait...");
const QString SendingState = QStringLiteral("Sending Messages, Please wait...");
const QString FinishState = QStringLiteral("Finish.");
const QString FinishedTitle = QStringLiteral("Sending Process, Finished.");
const QString DoNotOperateAdvice = QStringLiteral(
    "Please do not operate your mobile device while message sending process is going on. "
    "Operating the mobile device functions during the messaging process may interrupt the "
    "execution and may result errors in process.");
const QString WaitAdvice =
    QStringLiteral("It may take a while, Please wait...\n\n") + DoNotOperateAdvice;
const QString FinishedAdvice =
    QStringLiteral("Sending Process, Finished.\n\n") + DoNotOperateAdvice;
const QString StopQuestion =
    QStringLiteral("\nTerminating the current process will stop sending text messages to the "
                   "remaining contact. Are you sure you want to continue?");
const QString ContinueQuestion = QStringLiteral("Are you sure you want to continue?");
const QString StoppedAndClosedAlert = QStringLiteral("SMS Sending process is stopped.");
const QString StoppedAlert = QStringLiteral("SMS Sending process is stopped");
const QString FinishedAlert = QStringLiteral("SMS Sending process is finished.");
const QString CannotOpenAlert =
    QStringLiteral("\nSelected device is not working properly. Please use Mobiles Connection "
                   "Wizard for finding device or establishing connection.");
const QString AllDone =
    QStringLiteral("all message sending process are done even sent or stopped.");

// Tick of the progress timer that moves the activity bar and repaints the rates; Timing scales it
// when the timer starts.
constexpr auto ProgressTick = std::chrono::milliseconds(500);
// Counter updates while loading a long list are shown every so many rows, not for each one.
constexpr int LoadCounterStep = 256;

} // namespace

SMS_Sending::SMS_Sending(DeviceSlots& deviceSlots, DeviceSelection& selection,
                         const DataFolder& folder, QObject* parent)
    : QObject(parent)
    , m_deviceSlots(deviceSlots)
    , m_selection(selection)
    , m_folder(folder)
    , m_model(new SendingTableModel(List_data_Object, this))
    , m_figures(new DeviceFiguresModel(this))
    , m_statusExport(new SendingStatusExport(this)) {
    // Lets the row list see the pause flag that Stop and Cancel clear.
    List_data_Object.setPauseFlag(&pauseFlag);
    // Rows can change on worker threads; the listener posts each row number to the main thread,
    // where the model is told.
    List_data_Object.setChangeListener(
        [this](int row) { UiThread::post([this, row] { m_model->rowChanged(row); }); });
    connect(&m_progressTimer, &QTimer::timeout, this, [this] {
        update([](WindowState& w) {
            // The activity bar cycles 20, 40, 60, 80, 100 and then back to 20.
            w.activityValue = w.activityValue >= 100 ? 20 : w.activityValue + 20;
        });
        m_figures->refreshRates();
    });
}

SMS_Sending::~SMS_Sending() {
    // Every worker is told to stop and then waited for; the listener is removed last, so no late
    // row change posts to a destroyed model.
    stopRequest = true;
    joinThreads();
    List_data_Object.setChangeListener({});
}

// ---- Threads ----------------------------------------------------------------------------------

void SMS_Sending::spawn(std::function<void()> body) {
    // Counted before the thread exists, so isBusy is true from the moment spawn returns; the count
    // drops only after body has returned.
    ++m_runningThreads;
    // Guards m_threads against joinThreads swapping it out.
    std::lock_guard lock(m_threadsMutex);
    m_threads.emplace_back([this, body = std::move(body)] {
        body();
        --m_runningThreads;
        // Wake the main thread in case it waits for the run's threads to end.
        if (auto* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [] {}, Qt::QueuedConnection);
    });
}

bool SMS_Sending::isBusy() const {
    return m_runningThreads.load() > 0;
}

void SMS_Sending::joinThreads() {
    // Threads hand work to the main thread and wait for it; keep serving it while they end.
    while (isBusy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The threads are moved out under the lock and joined outside it, so spawn is not blocked
    // meanwhile; every body has already returned, so the joins only reclaim the threads.
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_threadsMutex);
        threads.swap(m_threads);
    }
    for (std::thread& thread : threads)
        thread.join();
}

void SMS_Sending::update(const std::function<void(WindowState&)>& change) {
    // Posted, so any thread may call it; the change runs on the main thread, and changed is
    // emitted after it.
    UiThread::post([this, change] {
        change(m_window);
        emit changed();
    });
}

// ---- Opening a run ----------------------------------------------------------------------------

void SMS_Sending::Open_SMS_Sending_Dialog(const RecipientList& recipients,
                                          const SendingOptions& options,
                                          const ComboChoice& sendingChooser) {
    // The threads of an earlier run must be gone before its state is reset.
    joinThreads();
    m_recipients = recipients;
    m_options = options;
    m_chooser = sendingChooser;
    m_closeAfterStop = false;
    m_loadedCount = 0;
    m_openDevices = 0;
    m_watcherRunning = false;
    m_finished = false;
    m_populating = true;
    pauseFlag = false;
    GSM_Pause_Delay_Time = 0;
    runTotal = static_cast<int>(recipients.size());
    List_data_Object.clear();
    m_model->reload();
    m_figures->clear();
    // A pending continuation applies only when the same recipient list is sent; any other list
    // drops it.
    m_continuing = continuesJournal(recipients);
    if (!m_continuing)
        m_continuation.reset();

    m_window = WindowState();
    m_window.runBarMaximum = runTotal;
    m_window.state = PopulatingState;
    m_window.advice = WaitAdvice;
    m_window.title = SendingState;
    m_window.total = QString::number(runTotal);
    m_window.stopVisible = true;
    m_window.stopEnabled = false;
    m_window.closeEnabled = true;
    emit changed();
    Show_curr_msg_count(runTotal, 1);

    spawn([this] { Load_Thread(); });
    // Give the loading a head start; the window keeps painting meanwhile.
    UiThread::runAside([] { Timing::sleepSeconds(1.0); });
    // When a stop was requested meanwhile, the window is not shown.
    if (stopRequest)
        return;
    m_windowOpen = true;
    // m_windowOpen is true only while runModal runs.
    UiServices::instance().runModal(this);
    m_windowOpen = false;
}

void SMS_Sending::continueJournal(const RecipientList& recipients, const QList<int>& journalRows,
                                  qint64 wholeLength) {
    // Only stored; it takes effect when Open_SMS_Sending_Dialog next receives the same recipients.
    m_continuation = Continuation{recipients, journalRows, wholeLength};
}

bool SMS_Sending::continuesJournal(const RecipientList& recipients) const {
    return m_continuation && m_continuation->recipients == recipients;
}

void SMS_Sending::startJournal() {
    // Taken after loading, so these are the rows the run will use.
    const QList<SendingRow> rows = List_data_Object.rows();
    if (!m_continuing) {
        // begin logs its own failure, and the run goes on without a journal.
        m_journal.begin(m_folder, rows, m_options, m_options.pauseSeconds);
        return;
    }
    // Entries without a number give no row; the rows must line up with the journal's.
    const Continuation continuation = *std::exchange(m_continuation, std::nullopt);
    // Example: a journal with 5 rows, sent again with one entry that now has no number, gives 4
    // rows that cannot be mapped, so a new journal is begun instead.
    if (rows.size() != continuation.journalRows.size() ||
        !m_journal.resume(m_folder, continuation.wholeLength, continuation.journalRows)) {
        Log_Exception(QStringLiteral("run journal: the interrupted run's journal cannot be "
                                     "continued; a new one is started"));
        m_journal.begin(m_folder, rows, m_options, m_options.pauseSeconds);
        return;
    }
    // Rows that now have a result from the start (a number excluded since) are accounted for.
    for (int i = 0; i < rows.size(); ++i) {
        if (!rows.at(i).Status.isEmpty())
            m_journal.outcome(i, rows.at(i).UsePort, rows.at(i).Status);
    }
}

void SMS_Sending::Load_Thread() {
    // Runs on its own thread; the journal is written after every row is built and before any
    // device starts.
    LoadItems_SMS_List();
    if (!stopRequest)
        startJournal();
    // Nothing waits or runs, for example when every row was excluded or skipped.
    const bool nothingPending = !List_data_Object.Check_Current_Running_Status();
    if (nothingPending)
        Log_Exception(QStringLiteral("before sending start all sms are already finished."));
    if (stopRequest)
        Log_Exception(QStringLiteral("before sending start sms sending is stopped."));
    // Waited for, so the model and window are ready before the device starter is spawned.
    UiThread::postAndWait([this] {
        m_model->reload();
        // The finish watcher flag was cleared when the run opened; clearing it again here would
        // let a second watcher start beside one that a Cancel while populating has started.
        m_populating = false;
        m_window.stopVisible = true;
        m_window.activityVisible = true;
        m_window.title = SendingState;
        setState(SendingState, WaitAdvice);
        Show_curr_msg_count(runTotal, List_data_Object.finishedCount());
        startTimerThread();
    });
    // The starter gets a thread of its own, so this loader thread can end.
    spawn([this] { GSM_Send_Multi_Phone_Msg_Function(); });
}

void SMS_Sending::LoadItems_SMS_List() {
    List_data_Object.clear();
    for (const RecipientEntry& entry : m_recipients) {
        // A stop while loading leaves the list partly built.
        if (stopRequest)
            break;
        if (const std::optional<SendingRow> row =
                RunRows::initialRow(entry, m_options, List_data_Object))
            Create_Number_List(*row);
    }
    // The last count is posted once more because the stepped updates miss the tail: 600 rows post
    // at 256, at 512 and then at 600.
    const int loaded = m_loadedCount;
    UiThread::post([this, loaded] { Show_curr_msg_count(runTotal, loaded); });
}

void SMS_Sending::Create_Number_List(const SendingRow& row) {
    List_data_Object.append(row);
    // Counts rows appended, not entries, so entries without a number are left out.
    const int loaded = ++m_loadedCount;
    if (loaded % LoadCounterStep == 0)
        UiThread::post([this, loaded] { Show_curr_msg_count(runTotal, loaded); });
}

// ---- Starting the devices -----------------------------------------------------------------------

void SMS_Sending::GSM_Send_Multi_Phone_Msg_Function() {
    // The starter holds the run open until it has tried every device (see deviceClosed).
    ++m_openDevices;
    // A single chosen device is opened on slot 0, and only if some row still waits; with All, each
    // device gets the slot of its place in the list.
    const QString chosen = m_chooser.selectedText();
    sincePauseCount = 0;
    const QStringList& items = m_chooser.items;
    if (chosen != DeviceSelection::AllDevice) {
        for (const QString& item : items) {
            if (item == DeviceSelection::AllDevice || item != chosen)
                continue;
            if (List_data_Object.Check_Current_Running_Status())
                startDevice(item, 0, false);
            break;
        }
    } else {
        bool anyStartedOrFailed = false;
        bool first = true;
        // At most DeviceSlots::Count devices, and no list place past the recipient count: with 3
        // recipients only places 0 to 2 are tried.
        for (int i = 0; i < items.size() && i < DeviceSlots::Count; ++i) {
            if (i >= m_recipients.size() || stopRequest)
                break;
            const QString& item = items.at(i);
            if (item == DeviceSelection::AllDevice)
                continue;
            // Two seconds pass between device openings, with none before the first.
            if (!first)
                Timing::sleepSeconds(2.0);
            first = false;
            // A device is not opened once no row is left waiting for one.
            if (!List_data_Object.Check_Current_Running_Status() ||
                !List_data_Object.Check_Status_To_Device_Open()) {
                Log_Exception(
                    item + QStringLiteral(" no need to start thread no sms for sending here. 11"));
                continue;
            }
            const bool started = startDevice(item, i, true);
            // Stop becomes usable as soon as one device has started.
            if (started && !anyStartedOrFailed)
                update([](WindowState& w) { w.stopEnabled = true; });
            anyStartedOrFailed = true;
        }
    }
    // Enabled in any case once every device has been tried, so a run with no working device can
    // still be stopped.
    update([](WindowState& w) { w.stopEnabled = true; });
    // Releases the starter's own count; when no worker holds one, the rows still waiting are
    // marked stopped.
    if (deviceClosed())
        Mark_Stopped_On_Curr_port_Th();
}

bool SMS_Sending::startDevice(const QString& entry, int slot, bool checkWaitingAfterOpen) {
    DIDIDO& engine = m_deviceSlots.slot(slot);
    int fd = -1;
    const DeviceOpener::Result result = DeviceOpener::open(engine, entry, fd);
    // Only a port that cannot be opened raises an alert; a device that gives no answer is passed
    // over without one.
    if (result == DeviceOpener::Result::CannotOpen) {
        Show_Alert(CannotOpenAlert);
        return false;
    }
    if (result == DeviceOpener::Result::NoAnswer)
        return false;
    // Opening and checking take time, and other devices may have taken every row meanwhile, so the
    // port is closed again.
    if (checkWaitingAfterOpen && !List_data_Object.Check_Status_To_Device_Open()) {
        Log_Exception(entry + QStringLiteral(" no need to start thread no sms for sending here."));
        DeviceConversation::close(engine, fd);
        return false;
    }
    Log_Exception(entry + QStringLiteral(" start thread for sending"));
    // Workers on this engine see the run's stop flag.
    engine.setStopRequestFlag(&stopRequest);

    SendingWorker::Settings settings;
    settings.slot = slot;
    settings.portName = entry;
    const QString mode = m_selection.Get_Sel_Port_Details(entry, DeviceKey::SmsMode);
    // Example: "PDU Mode" gives 1, "Text Mode" gives 2, and any other text gives 0.
    settings.mode = mode == QStringLiteral("PDU Mode")    ? 1
                    : mode == QStringLiteral("Text Mode") ? 2
                                                          : 0;
    const QString useCustom = m_selection.Get_Sel_Port_Details(entry, DeviceKey::UseCusSmsc);
    const QString custom = m_selection.Get_Sel_Port_Details(entry, DeviceKey::CusSmsc);
    // Any setting but "N", "Y" included, puts the custom number into the settings; with "N"
    // smscNumber keeps its default.
    if (useCustom == QStringLiteral("Y") && !custom.isEmpty())
        settings.smscNumber = custom;
    else if (useCustom != QStringLiteral("N"))
        settings.smscNumber = custom;
    settings.fd = fd;
    UiThread::post([this, entry] { m_figures->deviceStarted(entry); });
    // Counted before the spawn, so the worker's own release cannot bring the count to zero while
    // the starter still holds its count.
    ++m_openDevices;
    // The worker gets a copy of the settings, the open descriptor among them.
    spawn([this, settings] { SendingWorker(*this, settings).run(); });
    return true;
}

bool SMS_Sending::deviceClosed() {
    // fetch_sub returns the old value, so 1 means this call took the last count.
    return m_openDevices.fetch_sub(1) == 1;
}

// ---- Rows and the counter -----------------------------------------------------------------------

void SMS_Sending::applyRowResult(int row, const QString& status, const QString& useStatus,
                                 const QString& currStatus, const QString& portName) {
    // When the list does not take the change, nothing is counted.
    if (!List_data_Object.Update_List_After_Sending(row, status, useStatus, currStatus, portName))
        return;
    m_figures->recordResult(portName, status);
    // Stopped rows do not move the counter.
    if (status != SendingText::StoppedStatus)
        Show_curr_msg_count(runTotal, List_data_Object.finishedCount());
}

void SMS_Sending::Update_List_After_Sending_WAIT_UNTIL_DONE(int row, const QString& status,
                                                            const QString& useStatus,
                                                            const QString& currStatus,
                                                            const QString& portName) {
    // Written on the calling worker thread before the main thread applies the row. Stopped rows
    // are not journalled, so a resume still sends them.
    if (status != SendingText::StoppedStatus)
        m_journal.outcome(row, portName, status);
    // Blocks until the main thread has applied the row, while Update_List_After_Sending only posts
    // it.
    UiThread::postAndWait(
        [=, this] { applyRowResult(row, status, useStatus, currStatus, portName); });
}

void SMS_Sending::Update_List_After_Sending(int row, const QString& status,
                                            const QString& useStatus, const QString& currStatus,
                                            const QString& portName) {
    // On disk before the worker takes its next row.
    if (status != SendingText::StoppedStatus)
        m_journal.outcome(row, portName, status);
    UiThread::post([=, this] { applyRowResult(row, status, useStatus, currStatus, portName); });
}

void SMS_Sending::Show_curr_msg_count(int total, int current) {
    if (total <= 0)
        return;
    // A current of 0 is shown as 1, and values above total are capped. Example: 37 of 150 gives
    // 3700 / 150 = 24 by integer division, shown as 24.00%.
    const int c = std::min(current == 0 ? 1 : current, total);
    const int percent = (c * 100) / total;
    m_counterCurrent = c;
    m_counterTotal = total;
    m_window.counter = QStringLiteral("%1 / %2 Message or %3%")
                           .arg(c)
                           .arg(total)
                           .arg(QString::asprintf("%.2f", static_cast<double>(percent)));
    m_window.runBarValue = c;
    emit changed();
    // Once the total is reached and nothing runs, the finish check begins.
    if (c == total) {
        m_model->reload();
        if (!List_data_Object.Check_Current_Running_Status())
            Check_curr_tot_msg_Count();
    }
}

void SMS_Sending::Check_curr_tot_msg_Count() {
    // At most one watcher: none while loading, none before the counter is full, none beside a
    // running one and none after the end.
    if (isPopulating() || m_counterCurrent != m_counterTotal || m_watcherRunning || m_finished)
        return;
    // Checked again after two seconds, since a stop may have started a watcher meanwhile.
    QTimer::singleShot(Timing::seconds(2.0), this, [this] {
        if (m_watcherRunning || m_finished)
            return;
        m_window.closeEnabled = false;
        emit changed();
        startFinishWatcher();
    });
}

bool SMS_Sending::isPopulating() const {
    return m_populating.load();
}

void SMS_Sending::Mark_Stopped_On_Curr_port_Th() {
    // Runs on the starter thread and waits two seconds before it decides.
    const bool stoppedSome = List_data_Object.markWaitingStopped() > 0;
    UiThread::post([this] { m_model->reload(); });
    Timing::sleepSeconds(2.0);
    // When some rows were stopped but others still run, the finish check is left to the counter
    // path.
    if (stoppedSome && List_data_Object.Check_Current_Running_Status()) {
        UiThread::post([this] { Check_curr_tot_msg_Count(); });
        return;
    }
    if (!m_watcherRunning && !m_finished) {
        update([](WindowState& w) { w.closeEnabled = false; });
        startFinishWatcher();
    }
}

// ---- Finishing ----------------------------------------------------------------------------------

void SMS_Sending::startFinishWatcher() {
    const bool closeAfterStop = m_closeAfterStop;
    spawn([this, closeAfterStop] { Wait_to_finish_Th(closeAfterStop); });
}

void SMS_Sending::Wait_to_finish_Th(bool closeAfterStop) {
    // exchange lets only the first of several watchers go on.
    if (m_finished || m_watcherRunning.exchange(true))
        return;
    UiServices::instance().showWait(this);
    Timing::sleepSeconds(2.0);
    // Polls once a second until no row waits or runs.
    while (List_data_Object.Check_Current_Running_Status())
        Timing::sleepSeconds(1.0);
    UiServices::instance().hideWait(this);
    // The end state is set on the main thread and waited for before the journal is removed.
    UiThread::postAndWait([this] {
        m_progressTimer.stop();
        m_window.stopVisible = false;
        m_window.activityVisible = false;
        m_window.exportVisible = true;
        m_window.exportEnabled = true;
        m_window.runBarValue = List_data_Object.size();
        m_window.title = FinishedTitle;
        setState(FinishState, FinishedAdvice);
        m_window.closeEnabled = true;
        m_finished = true;
        emit changed();
    });
    // Every row has its result: nothing is left to resume.
    m_journal.finish();
    // Cleared so that a later run can start a watcher of its own.
    m_watcherRunning = false;
    // A Cancel during the run closes the window after the alert; a Stop only shows the alert.
    if (closeAfterStop) {
        Show_Alert(StoppedAndClosedAlert);
        update([](WindowState& w) { w.closeEnabled = true; });
        Close_Sending_Window();
    } else if (stopRequest) {
        Show_Alert(StoppedAlert);
    } else {
        Show_Alert(FinishedAlert);
    }
}

void SMS_Sending::Close_Sending_Window() {
    UiThread::post([this] { emit closeRequested(); });
}

void SMS_Sending::setState(const QString& state, const QString& advice) {
    m_window.state = state;
    m_window.advice = advice;
    emit changed();
}

// ---- Stop and cancel ----------------------------------------------------------------------------

void SMS_Sending::stop_SMS_Sending() {
    // Declining also clears m_closeAfterStop, which CancelPressed sets just before calling.
    if (!Ask_Yes_No(StopQuestion)) {
        m_closeAfterStop = false;
        return;
    }
    // Workers see stopRequest through their engines; endPause ends any delayed-delivery wait so
    // they can act on it.
    stopRequest = true;
    endPause();
    if (!m_watcherRunning && !m_finished) {
        m_window.closeEnabled = false;
        emit changed();
        startFinishWatcher();
    }
}

void SMS_Sending::Stop_Btn() {
    if (List_data_Object.Check_Current_Running_Status()) {
        stop_SMS_Sending();
        return;
    }
    // With nothing running and no pause, the button only runs the finish check.
    if (!pauseFlag) {
        Check_curr_tot_msg_Count();
    } else if (Ask_Yes_No(ContinueQuestion)) {
        stopRequest = true;
        endPause();
    }
}

void SMS_Sending::CancelPressed() {
    // While loading or sending, Cancel is a stop that closes the window once the run ends.
    if (isPopulating() || List_data_Object.Check_Current_Running_Status()) {
        m_closeAfterStop = true;
        stop_SMS_Sending();
        return;
    }
    if (pauseFlag) {
        if (!Ask_Yes_No(ContinueQuestion))
            return;
        m_closeAfterStop = true;
        stopRequest = true;
        endPause();
    }
    // Closes at once only after the end; otherwise the watcher closes the window.
    if (m_finished)
        emit closeRequested();
}

void SMS_Sending::Export_Btn() {
    // Rows still change while a run goes on; only a finished run's status is exported.
    if (m_finished)
        m_statusExport->Export_Item_Function(List_data_Object.rows());
}

// ---- Pause and progress -------------------------------------------------------------------------

void SMS_Sending::endPause() {
    pauseFlag = false;
    // A zero delay also makes later Calculate_Pause_Time calls end the pause instead of counting
    // down.
    GSM_Pause_Delay_Time = 0;
    clearPauseText();
}

void SMS_Sending::clearPauseText() {
    update([this](WindowState& w) {
        w.pauseText.clear();
        // Emitted inside the posted change, so listeners are called on the main thread.
        emit pauseTextChanged(QString());
    });
}

void SMS_Sending::Calculate_Pause_Time(qint64 milliseconds) {
    // A stop or a cleared delay ends the pause instead of showing a countdown.
    if (stopRequest || GSM_Pause_Delay_Time == 0) {
        endPause();
        return;
    }
    const QString text = DelayedDelivery::countdownText(milliseconds);
    update([this, text](WindowState& w) {
        w.pauseText = text;
        emit pauseTextChanged(text);
    });
}

void SMS_Sending::setActivity(int value) {
    update([value](WindowState& w) { w.activityValue = value; });
}

void SMS_Sending::setCounterVisible(bool visible) {
    update([visible](WindowState& w) { w.counterVisible = visible; });
}

void SMS_Sending::stopProgressTimer() {
    // Posted because workers call it; the timer is driven only from the main thread.
    UiThread::post([this] { m_progressTimer.stop(); });
}

void SMS_Sending::startTimerThread() {
    // Started on the main thread, where the timer lives.
    UiThread::post([this] { m_progressTimer.start(Timing::scaled(ProgressTick)); });
}
