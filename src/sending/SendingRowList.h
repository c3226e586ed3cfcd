#pragma once

#include "sending/SendingRow.h"

#include <QHash>
#include <QList>

#include <atomic>
#include <functional>
#include <mutex>

// The rows of one sending run, shared by the loading thread, every device's worker and the
// window. Every read and change goes through here under one lock, so a worker's check that a
// row is free and its claim of that row are a single step: no row is ever sent by two devices.
class SendingRowList {
public:
    // Called after a row changed, outside the lock, on the thread that changed it.
    using ChangeListener = std::function<void(int row)>;
    void setChangeListener(ChangeListener listener);

    // Building the run (before any worker starts).
    void clear();
    // Adds a row; a row that already has a result counts as finished.
    void append(const SendingRow& row);
    // True when an earlier row has exactly this number.
    bool containsNumber(const QString& number) const;

    int size() const;
    SendingRow row(int index) const;
    QList<SendingRow> rows() const;
    int finishedCount() const;

    QString Get_Item_Text(int index, const QString& key) const;

    // Finds the first row nobody has claimed and claims it for portName ("Use Port" = portName,
    // "Use Status" = "Sending...", "Current Status" = "Sending (<port>)"); -1 when none is free
    // or while the run is paused.
    int claimNextRow(const QString& portName);
    // The run's pause flag. Claims test it under the row lock and beginPause sets it under the
    // same lock, so no row is claimed once a pause has begun.
    void setPauseFlag(std::atomic<bool>* flag);
    // Sets the pause flag unless it is already set; true when this call set it.
    bool beginPause();
    // Records that the row's message went into the sent items. Unlike the other updates this
    // applies to a row that already has its result, which is when the sent item is written.
    void markSentItem(int index);
    // True when a row before index has exactly the same number.
    bool hasEarlierDuplicate(int index) const;

    // The updates below change a row only while its "Status" is still ""; they return whether
    // they did. A "Current Status" containing "Done" is shown as "Done (<port>)".
    bool Update_Col_For_Sending(int index, const QString& usePort, const QString& useStatus,
                                const QString& currStatus, const QString& portName);
    // Gives the row its result; the finished count grows by one.
    bool Update_List_After_Sending(int index, const QString& status, const QString& useStatus,
                                   const QString& currStatus, const QString& portName);
    bool Update_Column_Value(int index, const QString& key, const QString& value);
    // Gives every row still waiting for a device the result "Stopped." in one step, so that no
    // row is claimed half-way through; rows already claimed keep going. Returns how many rows
    // it stopped. Tells no listener: the caller redraws the whole table.
    int markWaitingStopped();

    // Some row is still to be worked on (waiting, or claimed and sending).
    bool CheckList_Status() const;
    // Some row is pending: sending or waiting.
    bool Check_Current_Running_Status() const;
    // Some row waits for a device.
    bool Check_Status_To_Device_Open() const;

    static bool CheckTo_Continue(const QString& rowPrefix, const QString& portName,
                                 const QString& status, const QString& useStatus,
                                 const QString& currStatus, const QString& usePort);

private:
    static QString shownCurrentStatus(const QString& currStatus, const QString& portName);
    bool isOpenLocked(int index) const;
    // Applies change under the lock while the row has no result; then tells the listener.
    bool changeOpenRow(int index, const std::function<void(SendingRow&)>& change);
    void notify(int index) const;

    mutable std::mutex m_mutex;
    QList<SendingRow> m_rows;
    QHash<QString, int> m_firstRowOfNumber;
    int m_finished = 0;
    // Rows before this index have all been claimed or finished; claims never undo.
    int m_firstUnclaimed = 0;
    ChangeListener m_listener;
    std::atomic<bool>* m_pauseFlag = nullptr;
};
