#pragma once

#include "common/SharedTypes.h"

#include <QList>
#include <QStringList>

#include <mutex>

// What the user chose in the connection wizard, read by every sending run: the selected
// devices' paths in wizard order (plus "All Device" once the main window has two or more), their
// device records, and the last accepted device's path and port name. The selected-devices window
// changes settings while runs read them, so every access takes the lock.
class DeviceSelection {
public:
    static const QString AllDevice;
    // A sending run has 32 device slots; more devices cannot be selected.
    static constexpr int MaxDevices = 32;

    void clear();
    // Adds an accepted device at the end; it becomes the current device.
    void accept(const DeviceRecord& record);
    void appendAllDevice();
    // The automated test opened from the wizard can give settings to every device it lists.
    void replaceDeviceDetails(const QList<DeviceRecord>& records);

    QStringList selectedDevices() const;
    QList<DeviceRecord> deviceDetails() const;
    QString currentDeviceName() const;
    QString currentDeviceShortName() const;
    void setCurrentDevice(const QString& name, const QString& shortName);

    // The value under key of the first selected record whose "PORT_DETAL" is entry; "" when none.
    QString Get_Sel_Port_Details(const QString& entry, const QString& key) const;
    // Changes one key of the selected record whose "PORT_DETAL" is path.
    void Update_Column_Value_For_Main_array(const QString& path, const QString& key,
                                            const QString& value);

private:
    mutable std::mutex m_mutex;
    QStringList m_selected;
    QList<DeviceRecord> m_details;
    QString m_currentName;
    QString m_currentShortName;
};
