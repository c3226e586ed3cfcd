#pragma once

#include "modem/ScanSink.h"

#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>

class Phone_List_Wnd;

// One scan of the connection wizard: what its thread and the window share.
struct ScanRun {
    // 1 when the user asked this scan to stop after the device at hand.
    std::atomic<int> Stop_Modem_SRCH{0};
};

// The connection wizard's list as the scan thread sees it. Every change is carried to the main
// thread and waited for, so the thread never runs ahead of the list it reads back; a scan that
// the wizard no longer shows (the wizard scanned again, or is gone) changes nothing.
class WizardScanSink final : public ScanSink {
public:
    WizardScanSink(QPointer<Phone_List_Wnd> wizard, std::shared_ptr<ScanRun> run);

    QList<DeviceRecord> deviceList() const override;
    void Insert_port_in_List(const QString& path) override;
    void replaceRecord(const QString& path, const DeviceRecord& record) override;
    void setProgressRange(int minimum, int maximum) override;
    void setProgressValue(int value) override;
    void portUnusable(const QString& path, const QString& reason) override;
    bool stopRequested() const override;

    // Runs fn on the wizard on the main thread and waits, if the wizard still shows this scan.
    void apply(const std::function<void(Phone_List_Wnd&)>& fn) const;

private:
    QPointer<Phone_List_Wnd> m_wizard;
    std::shared_ptr<ScanRun> m_run;
};
