/*
 * Keeps the rows of a run behind one mutex and hands them to device workers one at a time. Workers
 * claim rows through claimNextRow, which moves a cursor past rows that are claimed or finished.
 * They report through the Update_ methods, which only touch rows that have no Status yet. The
 * listener is told about each change after the lock is released. The finished count and the
 * first-row-per-number index are kept in step with the rows, and the Check methods scan the whole
 * list for rows that are waiting or sending.
 */
#include "sending/SendingRowList.h"

#include "common/StringHelpers.h"

#include <algorithm>

void SendingRowList::setChangeListener(ChangeListener listener) {
    std::lock_guard lock(m_mutex);
    m_listener = std::move(listener);
}

// The cursor, the counts and the number index all hold indexes into m_rows, so they are reset
// together with it; the listener and the pause flag are kept.
void SendingRowList::clear() {
    std::lock_guard lock(m_mutex);
    m_rows.clear();
    m_firstRowOfNumber.clear();
    m_finished = 0;
    m_firstUnclaimed = 0;
}

void SendingRowList::append(const SendingRow& row) {
    std::lock_guard lock(m_mutex);
    // Only the first index of each number is stored, so hasEarlierDuplicate can compare any later
    // row against it.
    if (!m_firstRowOfNumber.contains(row.Number))
        m_firstRowOfNumber.insert(row.Number, static_cast<int>(m_rows.size()));
    m_rows.append(row);
    // A row appended with its Status already set counts as finished at once, so finishedCount
    // matches the rows that have a result.
    if (!row.Status.isEmpty())
        ++m_finished;
}

bool SendingRowList::containsNumber(const QString& number) const {
    std::lock_guard lock(m_mutex);
    return m_firstRowOfNumber.contains(number);
}

int SendingRowList::size() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_rows.size());
}

SendingRow SendingRowList::row(int index) const {
    std::lock_guard lock(m_mutex);
    // An out-of-range index gives a default row, with an empty number and Retry and Sent item set
    // to "0".
    return index >= 0 && index < m_rows.size() ? m_rows.at(index) : SendingRow();
}

QList<SendingRow> SendingRowList::rows() const {
    std::lock_guard lock(m_mutex);
    return m_rows;
}

int SendingRowList::finishedCount() const {
    std::lock_guard lock(m_mutex);
    return m_finished;
}

QString SendingRowList::Get_Item_Text(int index, const QString& key) const {
    std::lock_guard lock(m_mutex);
    if (index < 0 || index >= m_rows.size())
        return QString();
    return m_rows.at(index).value(key);
}

// The caller must hold m_mutex. A row is open only when it has neither a result nor a device.
bool SendingRowList::isOpenLocked(int index) const {
    const SendingRow& r = m_rows.at(index);
    return r.Status.isEmpty() && r.UsePort.isEmpty();
}

int SendingRowList::claimNextRow(const QString& portName) {
    int claimed = -1;
    {
        std::lock_guard lock(m_mutex);
        // This is tested under the same lock that beginPause takes, so no claim can get in after
        // beginPause has returned true.
        if (m_pauseFlag && m_pauseFlag->load())
            return -1;
        // Skips forward over rows that are claimed or finished. For example, with the cursor at 1,
        // row 1 finished and row 2 open, row 2 is claimed and the cursor is left at 3.
        while (m_firstUnclaimed < m_rows.size() && !isOpenLocked(m_firstUnclaimed))
            ++m_firstUnclaimed;
        if (m_firstUnclaimed < m_rows.size()) {
            claimed = m_firstUnclaimed++;
            SendingRow& r = m_rows[claimed];
            r.UsePort = portName;
            r.UseStatus = SendingText::Sending;
            r.CurrentStatus = QStringLiteral("Sending (%1)").arg(portName);
        }
    }
    // The listener is called only after the lock is released, so it can read the list back without
    // deadlocking on the non-recursive mutex.
    if (claimed >= 0)
        notify(claimed);
    return claimed;
}

void SendingRowList::setPauseFlag(std::atomic<bool>* flag) {
    std::lock_guard lock(m_mutex);
    m_pauseFlag = flag;
}

bool SendingRowList::beginPause() {
    std::lock_guard lock(m_mutex);
    bool expected = false;
    // compare_exchange_strong turns false into true only once, so among several callers only one
    // gets true; with no flag set, the result is false.
    return m_pauseFlag && m_pauseFlag->compare_exchange_strong(expected, true);
}

void SendingRowList::markSentItem(int index) {
    {
        std::lock_guard lock(m_mutex);
        if (index < 0 || index >= m_rows.size())
            return;
        // This is written even when the row already has its Status, unlike the changes that go
        // through changeOpenRow.
        m_rows[index].SentItem = QStringLiteral("1");
    }
    notify(index);
}

bool SendingRowList::hasEarlierDuplicate(int index) const {
    std::lock_guard lock(m_mutex);
    if (index <= 0 || index >= m_rows.size())
        return false;
    // Looks up the first index of this row's number; the default of index itself makes an unknown
    // number count as no duplicate. For example, if a number is first seen at row 2, row 5 gives 2
    // < 5, which is true, and row 2 gives false.
    return m_firstRowOfNumber.value(m_rows.at(index).Number, index) < index;
}

QString SendingRowList::shownCurrentStatus(const QString& currStatus, const QString& portName) {
    // Any status containing Done is rewritten with the device, so "Done" from COM3 becomes "Done
    // (COM3)"; any other text is shown as given.
    if (Find_Str(currStatus, SendingText::Done))
        return QStringLiteral("Done (%1)").arg(portName);
    return currStatus;
}

bool SendingRowList::changeOpenRow(int index, const std::function<void(SendingRow&)>& change) {
    {
        std::lock_guard lock(m_mutex);
        // A row with a Status is final: a later update from a slow worker is refused, and the
        // caller gets false.
        if (index < 0 || index >= m_rows.size() || !m_rows.at(index).Status.isEmpty())
            return false;
        change(m_rows[index]);
    }
    // The listener is told only when the change was applied, and only after the lock is released.
    notify(index);
    return true;
}

bool SendingRowList::Update_Col_For_Sending(int index, const QString& usePort,
                                            const QString& useStatus, const QString& currStatus,
                                            const QString& portName) {
    return changeOpenRow(index, [&](SendingRow& r) {
        r.UsePort = usePort;
        r.UseStatus = useStatus;
        r.CurrentStatus = shownCurrentStatus(currStatus, portName);
        // An empty usePort hands the row back. Moving the cursor back to it lets the next claim
        // find the row again, since claims never look behind the cursor.
        if (usePort.isEmpty())
            m_firstUnclaimed = std::min(m_firstUnclaimed, index); // handed back
    });
}

bool SendingRowList::Update_List_After_Sending(int index, const QString& status,
                                               const QString& useStatus, const QString& currStatus,
                                               const QString& portName) {
    return changeOpenRow(index, [&](SendingRow& r) {
        r.Status = status;
        r.UseStatus = useStatus;
        r.CurrentStatus = shownCurrentStatus(currStatus, portName);
        // Counting is safe here because changeOpenRow refuses rows that already have a Status, so
        // no row is counted twice.
        ++m_finished;
    });
}

bool SendingRowList::Update_Column_Value(int index, const QString& key, const QString& value) {
    // An unknown key changes nothing but still returns true and notifies the listener, as long as
    // the row is open.
    return changeOpenRow(index, [&](SendingRow& r) { r.setValue(key, value); });
}

int SendingRowList::markWaitingStopped() {
    std::lock_guard lock(m_mutex);
    int stopped = 0;
    for (SendingRow& r : m_rows) {
        // Only open rows whose Use Status contains the wait-to-dispatch text are stopped; claimed
        // rows, whose Use Status is "Sending...", are left to finish.
        if (!r.Status.isEmpty() || !Find_Str(r.UseStatus, SendingText::WaitToDispatch))
            continue;
        r.Status = SendingText::StoppedStatus;
        r.UseStatus = SendingText::Stopped;
        r.CurrentStatus = SendingText::Stopped;
        ++m_finished;
        ++stopped;
    }
    return stopped;
}

bool SendingRowList::CheckList_Status() const {
    std::lock_guard lock(m_mutex);
    for (const SendingRow& r : m_rows) {
        if (r.Status.isEmpty() && (Find_Str(r.UseStatus, SendingText::WaitToDispatch) ||
                                   r.UseStatus == SendingText::Sending))
            return true;
        // A row that has a result but whose Use Status still contains Sending also counts as work
        // left.
        if (!r.Status.isEmpty() && Find_Str(r.UseStatus, QStringLiteral("Sending")))
            return true;
    }
    return false;
}

bool SendingRowList::Check_Current_Running_Status() const {
    std::lock_guard lock(m_mutex);
    for (const SendingRow& r : m_rows) {
        // Unlike CheckList_Status, this ignores Status, so a row still counts as running while its
        // texts show sending or waiting, even after it has a result.
        if (Find_Str(r.UseStatus, QStringLiteral("Sending")) ||
            Find_Str(r.UseStatus, SendingText::WaitToDispatch) ||
            Find_Str(r.CurrentStatus, SendingText::WaitToDispatchRetry))
            return true;
    }
    return false;
}

bool SendingRowList::Check_Status_To_Device_Open() const {
    std::lock_guard lock(m_mutex);
    for (const SendingRow& r : m_rows) {
        if (Find_Str(r.UseStatus, SendingText::WaitToDispatch) ||
            Find_Str(r.CurrentStatus, SendingText::WaitToDispatchRetry))
            return true;
    }
    return false;
}

bool SendingRowList::CheckTo_Continue(const QString& rowPrefix, const QString& portName,
                                      const QString& status, const QString& useStatus,
                                      const QString& currStatus, const QString& usePort) {
    // A row with a result is taken again only for a retry. A retry wait in Use Status needs the
    // prefix to name portName. A Done row with a retry wait in Current Status is taken by any
    // port. Any other Done row is refused.
    if (!status.isEmpty()) {
        if (Find_Str(useStatus, SendingText::WaitToDispatchRetry) && Find_Str(rowPrefix, portName))
            return true;
        if (Find_Str(useStatus, SendingText::Done) &&
            Find_Str(currStatus, SendingText::WaitToDispatchRetry))
            return true;
        if (Find_Str(useStatus, SendingText::Done))
            return false;
    }
    // Otherwise the row must not be Sending or Done, must have no device yet, and its prefix must
    // name portName.
    return status != SendingText::Sending && status != SendingText::Done && usePort.isEmpty() &&
           Find_Str(rowPrefix, portName);
}

void SendingRowList::notify(int index) const {
    // The listener is copied under the lock and called outside it, so setChangeListener can run at
    // the same time and the listener may call back into the list.
    ChangeListener listener;
    {
        std::lock_guard lock(m_mutex);
        listener = m_listener;
    }
    if (listener)
        listener(index);
}
