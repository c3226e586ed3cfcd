#pragma once

#include "common/ComboChoice.h"
#include "common/SharedTypes.h"
#include "sending/RunJournal.h"
#include "sending/SendingOptions.h"
#include "sending/SendingRowList.h"
#include "stores/DataFolder.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class DeviceFiguresModel;
class DeviceSelection;
class DeviceSlots;
class SendingStatusExport;
class SendingTableModel;

// The sending window's controller and the run it shows: builds the rows from the recipient list,
// opens each device of the sending chooser on its own slot, starts one worker per device, shows
// the progress, stops and cancels, and finishes the run when no row is pending any more.
//
// Threads: the window's state changes on the main thread only; the loading thread, the device
// starter, the workers and the finish watcher hand their changes over with UiThread. The rows
// are shared through SendingRowList, whose claim is atomic.
class SMS_Sending : public QObject {
    Q_OBJECT
public:
    SMS_Sending(DeviceSlots& deviceSlots, DeviceSelection& selection, const DataFolder& folder,
                QObject* parent = nullptr);
    ~SMS_Sending() override;

    // Starts a run and shows the window modally; returns when the window has closed.
    void Open_SMS_Sending_Dialog(const RecipientList& recipients, const SendingOptions& options,
                                 const ComboChoice& sendingChooser);

    // Buttons.
    void Stop_Btn();
    void CancelPressed();
    void stop_SMS_Sending();
    // Exports the finished run's rows (its dialogs: statusExport()).
    void Export_Btn();

    // What the window shows.
    struct WindowState {
        QString title;
        QString state;   // _send_status_label
        QString advice;  // _plz_wait_msg
        QString total;   // _tot_msg_cnt
        QString counter; // _current_send_msg
        bool counterVisible = true;
        QString pauseText; // _pause_timer
        int runBarMaximum = 0;
        int runBarValue = 0;
        int activityValue = 0;
        bool activityVisible = false;
        bool stopVisible = true;
        bool stopEnabled = false;
        bool closeEnabled = true;
        bool exportVisible = false;
        bool exportEnabled = false;
    };
    const WindowState& window() const { return m_window; }
    SendingTableModel* model() const { return m_model; }
    // Each device's sent and failed messages and its pace.
    DeviceFiguresModel* deviceFigures() const { return m_figures; }
    const SendingRowList& rows() const { return List_data_Object; }
    SendingRowList& rows() { return List_data_Object; }
    const SendingOptions& options() const { return m_options; }
    DeviceSlots& deviceSlots() { return m_deviceSlots; }
    DeviceSelection& selection() { return m_selection; }
    const DataFolder& dataFolder() const { return m_folder; }
    SendingStatusExport& statusExport() { return *m_statusExport; }

    // Run state shared with the workers.
    std::atomic<bool> stopRequest{false};
    std::atomic<bool> pauseFlag{false};
    std::atomic<int> runTotal{0};
    std::atomic<int> sincePauseCount{0};
    std::atomic<qint64> GSM_Pause_Delay_Time{0};

    // The next run goes on with the journal of an interrupted run instead of starting one, when
    // it is opened with exactly these recipients: its row i is journal row journalRows[i].
    void continueJournal(const RecipientList& recipients, const QList<int>& journalRows,
                         qint64 wholeLength);
    // The next run opened with these recipients goes on with an interrupted run's journal.
    bool continuesJournal(const RecipientList& recipients) const;
    RunJournal& journal() { return m_journal; }

    // Exposed for tests: runs on a worker's thread once it has claimed a row, before it sends.
    // Set it before the run opens.
    std::function<void(const QString& portName, int row)> afterClaim;

    // For the workers: records a row's result on the main thread and waits until it is shown.
    void Update_List_After_Sending_WAIT_UNTIL_DONE(int row, const QString& status,
                                                   const QString& useStatus,
                                                   const QString& currStatus,
                                                   const QString& portName);
    // The same without waiting.
    void Update_List_After_Sending(int row, const QString& status, const QString& useStatus,
                                   const QString& currStatus, const QString& portName);
    // Any device of this run still has its port open, or is still to be opened and checked by
    // the device starter: a device slow to answer its check may yet take the rows of one that
    // failed, so they are not stopped before the starter is done.
    bool All_Stop_Or_Any_Port_Is_Open() const { return m_openDevices.load() > 0; }
    // A worker's device has been closed, or the starter is done; true for the last of them,
    // which closes the run.
    bool deviceClosed();
    void Mark_Stopped_On_Curr_port_Th();
    // Window changes asked for from any thread.
    void setActivity(int value);
    void Calculate_Pause_Time(qint64 milliseconds);
    void setCounterVisible(bool visible);
    void stopProgressTimer();
    void startTimerThread();
    // Ends a running pause: pause flag, delay and text cleared.
    void endPause();
    void clearPauseText();

    // True while a run's threads are still working (tests wait for the end with this).
    bool isBusy() const;
    // The run has ended ("Finish."); every row has its result.
    bool isFinished() const { return m_finished.load(); }
    // Waits for every thread of the last run to end.
    void joinThreads();

signals:
    void changed();
    void pauseTextChanged(const QString& text);
    // The window should close (end its modal run with 0).
    void closeRequested();

private:
    void Load_Thread();
    void LoadItems_SMS_List();
    void Create_Number_List(const SendingRow& row);
    void GSM_Send_Multi_Phone_Msg_Function();
    // Opens chooser item entry on slot; starts its worker unless no row waits any more. Returns
    // false when the device could not be used.
    bool startDevice(const QString& entry, int slot, bool checkWaitingAfterOpen);
    void Show_curr_msg_count(int total, int current);
    void Check_curr_tot_msg_Count();
    void Wait_to_finish_Th(bool closeAfterStop);
    void startFinishWatcher();
    // Writes the run's journal once its rows are built, or goes on with an interrupted one.
    void startJournal();
    void Close_Sending_Window();
    void setState(const QString& state, const QString& advice);
    void applyRowResult(int row, const QString& status, const QString& useStatus,
                        const QString& currStatus, const QString& portName);
    void spawn(std::function<void()> body);
    void update(const std::function<void(WindowState&)>& change);
    bool isPopulating() const;

    DeviceSlots& m_deviceSlots;
    DeviceSelection& m_selection;
    DataFolder m_folder;
    SendingRowList List_data_Object;
    SendingTableModel* m_model;
    DeviceFiguresModel* m_figures;
    SendingStatusExport* m_statusExport;
    RunJournal m_journal;
    // An interrupted run's journal to go on with, and whether this run does.
    struct Continuation {
        RecipientList recipients;
        QList<int> journalRows;
        qint64 wholeLength = 0;
    };
    std::optional<Continuation> m_continuation;
    bool m_continuing = false;
    WindowState m_window;
    QTimer m_progressTimer;

    RecipientList m_recipients;
    SendingOptions m_options;
    ComboChoice m_chooser;
    // Close the window once the run has stopped: chosen by Stop and Cancel on the main thread,
    // read by whichever thread starts the finish watcher.
    std::atomic<bool> m_closeAfterStop{false};
    std::atomic<int> m_loadedCount{0};
    std::atomic<int> m_openDevices{0};
    std::atomic<bool> m_watcherRunning{false};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_populating{false};
    std::atomic<bool> m_windowOpen{false};
    int m_counterCurrent = 0;
    int m_counterTotal = 0;

    mutable std::mutex m_threadsMutex;
    std::vector<std::thread> m_threads;
    std::atomic<int> m_runningThreads{0};
};
