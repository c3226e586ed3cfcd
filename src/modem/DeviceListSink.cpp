/*
 * Keeps the scan's rows in a list with a hash from path to row index, so each path keeps one row.
 * Every member locks the one mutex, so readers get copies taken in a single locked step; clear()
 * resets it all between scans.
 */
#include "modem/DeviceListSink.h"

#include "modem/DeviceDetails.h"

QList<DeviceRecord> DeviceListSink::deviceList() const {
    std::lock_guard lock(m_lock);
    return m_list;
}

void DeviceListSink::Insert_port_in_List(const QString& path) {
    std::lock_guard lock(m_lock);
    const DeviceRecord row = DeviceDetails::listedRow(path);
    // A repeated path overwrites its old row in place instead of appending, which keeps the
    // indexes stored in m_rowOfPath valid.
    const auto found = m_rowOfPath.constFind(path);
    if (found != m_rowOfPath.cend()) {
        m_list[*found] = row;
        return;
    }
    // The new row's index is the list size before the append.
    m_rowOfPath.insert(path, m_list.size());
    m_list.append(row);
}

void DeviceListSink::replaceRecord(const QString& path, const DeviceRecord& record) {
    std::lock_guard lock(m_lock);
    const auto found = m_rowOfPath.constFind(path);
    if (found != m_rowOfPath.cend())
        m_list[*found] = record;
}

// The path is not stored; only the reason is kept, in arrival order.
void DeviceListSink::portUnusable(const QString&, const QString& reason) {
    std::lock_guard lock(m_lock);
    m_unusable.append(reason);
}

QStringList DeviceListSink::unusablePorts() const {
    std::lock_guard lock(m_lock);
    return m_unusable;
}

void DeviceListSink::setProgressRange(int minimum, int maximum) {
    std::lock_guard lock(m_lock);
    m_minimum = minimum;
    m_maximum = maximum;
}

void DeviceListSink::setProgressValue(int value) {
    std::lock_guard lock(m_lock);
    m_value = value;
}

void DeviceListSink::clear() {
    std::lock_guard lock(m_lock);
    m_list.clear();
    m_rowOfPath.clear();
    m_unusable.clear();
    m_minimum = m_maximum = m_value = 0;
    m_stop = false;
}

int DeviceListSink::progressMinimum() const {
    std::lock_guard lock(m_lock);
    return m_minimum;
}

int DeviceListSink::progressMaximum() const {
    std::lock_guard lock(m_lock);
    return m_maximum;
}

int DeviceListSink::progressValue() const {
    std::lock_guard lock(m_lock);
    return m_value;
}
