#pragma once

#include "modem/ScanSink.h"

#include <QHash>
#include <QStringList>

#include <atomic>
#include <mutex>

// A device list kept in memory, for scans that have no window: tests, benchmarks, tools.
// Safe to read from any thread while a scan fills it; requestStop() may come from any thread.
class DeviceListSink : public ScanSink {
public:
    QList<DeviceRecord> deviceList() const override;
    // A path already listed keeps its one row, put back to the short form.
    void Insert_port_in_List(const QString& path) override;
    // A path that is not listed is left out.
    void replaceRecord(const QString& path, const DeviceRecord& record) override;
    void setProgressRange(int minimum, int maximum) override;
    void setProgressValue(int value) override;
    void portUnusable(const QString& path, const QString& reason) override;
    bool stopRequested() const override { return m_stop; }
    // The reasons given for the ports that could not be opened, in scan order.
    QStringList unusablePorts() const;

    void requestStop() { m_stop = true; }
    // Empties the list and the progress, and withdraws a stop request, before another scan.
    void clear();

    int progressMinimum() const;
    int progressMaximum() const;
    int progressValue() const;

private:
    mutable std::mutex m_lock;
    QList<DeviceRecord> m_list;
    QHash<QString, qsizetype> m_rowOfPath;
    QStringList m_unusable;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_value = 0;
    std::atomic<bool> m_stop{false};
};
