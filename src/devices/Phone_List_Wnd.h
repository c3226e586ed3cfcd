#pragma once

#include "devices/DeviceWindow.h"
#include "modem/PortEnumerator.h"

#include <QPointer>

#include <memory>

struct ScanRun;

// The connection wizard: scans the serial ports for phones and modems on a thread of its own
// (the window stays live meanwhile), lists each device once with its details, lets the user tick
// devices and set their service centre and SMS mode, and on Select checks every ticked device
// again on its port before it becomes the selection for sending.
//
// States: Scanning (list and device controls disabled, Stop enabled), Stopping (the same under
// the please-wait sheet), Ready (controls enabled, first row highlighted), Closed.
class Phone_List_Wnd final : public DeviceWindow {
    Q_OBJECT
public:
    static const QString StopScanQuestion;
    static const QString NotWorkingText;
    static const QString ContinueWithoutDeviceText;
    static const QString TooManyDevicesText;
    static const QString DetailsFormat;

    explicit Phone_List_Wnd(DeviceSelection& selection, QObject* parent = nullptr);

    // For tests: which ports a scan probes (the application probes every serial port).
    void setPortSources(PortEnumerator::Sources sources) { m_ports = PortEnumerator(sources); }
    // Scans only these device paths: the command line names the devices it uses.
    void setPortPaths(const QStringList& paths) { m_ports = PortEnumerator(paths); }

    // --- Window commands -----------------------------------------------------------------------
    // Opens the wizard and starts a scan; returns when the wizard closes.
    void Open_Ph_List_Wnd();
    void Search_dev_Pressed();
    void Stopmodem_Searching_pressed();
    void ContinueOfflinePressed();
    void Sel_Device_Pressed();

    bool isScanRunning() const { return m_scanRunning; }
    int Stop_Modem_SRCH() const;
    int progressMinimum = 0;
    int progressMaximum = 0;
    int progressValue = 0;
    QString m_dev_det_str; // the highlighted device's details

    // --- The list ------------------------------------------------------------------------------
    void Insert_port_in_List(const QString& path);
    void Create_Port_List(const QString& name, const QString& path, const QString& status,
                          const QString& imei, bool state);
    // The scan's complete record for the row of path.
    void replaceRecord(const QString& path, const DeviceRecord& record);
    void setProgressRange(int minimum, int maximum);
    void setProgressValue(int value);
    void Update_Column_Value(const QString& path, const QString& key,
                             const QString& value) override;
    // The row's check box; a tick beyond the devices a sending run can use is refused.
    void setDeviceTicked(qint64 row, bool on);
    void tableViewSelectionDidChange(qint64 row) override;
    // The details text of the device on path; also sets the SMSC and mode controls.
    QString Get_And_Fill_Details(const QString& path);
    bool Check_For_One_Extension_Selection() const;
    quint32 Count_For_Device_Selection() const;
    void Set_Enable_Disable_On_Device_Seraching(bool enabled);

    // Whether run is the scan the wizard shows; changes of other scans are dropped.
    bool showsScan(const ScanRun* run) const { return m_scan.get() == run; }

protected:
    QString openFailureText() const override;
    QString smsCapableOf(const DeviceRecord& record) const override;

private:
    void startScan();
    // The start of a scan on the main thread: list, fields and controls emptied.
    void prepareScan();
    void finishScan();
    static void Find_Ph_Thread(QPointer<Phone_List_Wnd> wizard,
                               std::shared_ptr<WindowEngine> engine, std::shared_ptr<ScanRun> run,
                               PortEnumerator ports);
    void Multi_Phone_Selected_Func();
    // Checks one ticked device on its port and accepts it; the refusal text, or "" when accepted.
    QString checkAndAccept(const DeviceRecord& record);

    PortEnumerator m_ports{PortEnumerator::Sources::RegistryAndVirtual}; // what a scan probes
    std::shared_ptr<ScanRun> m_scan; // the scan the wizard shows
    bool m_scanRunning = false;
    bool m_selectRunning = false; // Select is checking the ticked devices
};
