/*
 * Carries each scan-thread call to the wizard on the main thread through apply, which waits until
 * the call has run and skips it when the wizard is gone or now shows another scan. deviceList
 * copies the wizard's list back the same way and returns an empty list when skipped.
 */
#include "devices/WizardScanSink.h"

#include "common/UiThread.h"
#include "devices/Phone_List_Wnd.h"

WizardScanSink::WizardScanSink(QPointer<Phone_List_Wnd> wizard, std::shared_ptr<ScanRun> run)
    : m_wizard(std::move(wizard))
    , m_run(std::move(run)) {}

void WizardScanSink::apply(const std::function<void(Phone_List_Wnd&)>& fn) const {
    UiThread::postAndWait([&] {
        if (m_wizard && m_wizard->showsScan(m_run.get()))
            fn(*m_wizard);
    });
}

QList<DeviceRecord> WizardScanSink::deviceList() const {
    QList<DeviceRecord> list;
    apply([&](Phone_List_Wnd& wizard) { list = wizard.nsPortListData; });
    return list;
}

void WizardScanSink::Insert_port_in_List(const QString& path) {
    apply([&](Phone_List_Wnd& wizard) { wizard.Insert_port_in_List(path); });
}

void WizardScanSink::replaceRecord(const QString& path, const DeviceRecord& record) {
    apply([&](Phone_List_Wnd& wizard) { wizard.replaceRecord(path, record); });
}

void WizardScanSink::setProgressRange(int minimum, int maximum) {
    apply([&](Phone_List_Wnd& wizard) { wizard.setProgressRange(minimum, maximum); });
}

void WizardScanSink::setProgressValue(int value) {
    apply([&](Phone_List_Wnd& wizard) { wizard.setProgressValue(value); });
}

void WizardScanSink::portUnusable(const QString&, const QString& reason) {
    // The path is dropped; only the reason reaches the wizard.
    apply([&](Phone_List_Wnd& wizard) { wizard.notePortProblem(reason); });
}

bool WizardScanSink::stopRequested() const {
    // Read straight from the shared ScanRun without the main thread; only the value 1 means stop.
    return m_run->Stop_Modem_SRCH.load() == 1;
}
