/*
 * Keeps the devices chosen in the wizard behind one mutex. accept adds a device's path to the
 * selected list and its record to the details, and makes that device current. The lookup and the
 * column update find records by their PortDetail path. Every getter returns its value while
 * holding the lock, so a reader never sees a list that is only partly changed.
 */
#include "devices/DeviceSelection.h"

const QString DeviceSelection::AllDevice = QStringLiteral("All Device");

void DeviceSelection::clear() {
    std::lock_guard lock(m_mutex);
    m_selected.clear();
    m_details.clear();
    m_currentName.clear();
    m_currentShortName.clear();
}

void DeviceSelection::accept(const DeviceRecord& record) {
    std::lock_guard lock(m_mutex);
    m_selected.append(record.value(DeviceKey::PortDetail));
    m_details.append(record);
    m_currentName = record.value(DeviceKey::PortDetail);
    m_currentShortName = record.value(DeviceKey::ComPort);
}

void DeviceSelection::appendAllDevice() {
    std::lock_guard lock(m_mutex);
    // Adds the marker to the path list only, so the selected list can hold one more entry than the
    // records.
    m_selected.append(AllDevice);
}

void DeviceSelection::replaceDeviceDetails(const QList<DeviceRecord>& records) {
    std::lock_guard lock(m_mutex);
    m_details = records;
}

QStringList DeviceSelection::selectedDevices() const {
    std::lock_guard lock(m_mutex);
    return m_selected;
}

QList<DeviceRecord> DeviceSelection::deviceDetails() const {
    std::lock_guard lock(m_mutex);
    return m_details;
}

QString DeviceSelection::currentDeviceName() const {
    std::lock_guard lock(m_mutex);
    return m_currentName;
}

QString DeviceSelection::currentDeviceShortName() const {
    std::lock_guard lock(m_mutex);
    return m_currentShortName;
}

void DeviceSelection::setCurrentDevice(const QString& name, const QString& shortName) {
    std::lock_guard lock(m_mutex);
    m_currentName = name;
    m_currentShortName = shortName;
}

QString DeviceSelection::Get_Sel_Port_Details(const QString& entry, const QString& key) const {
    std::lock_guard lock(m_mutex);
    // When paths repeat, only the first record with the path is read.
    for (const DeviceRecord& record : m_details) {
        if (record.value(DeviceKey::PortDetail) == entry)
            return record.value(key);
    }
    return QString();
}

void DeviceSelection::Update_Column_Value_For_Main_array(const QString& path, const QString& key,
                                                         const QString& value) {
    std::lock_guard lock(m_mutex);
    // Only the first record with that path is changed; an unknown path changes nothing.
    for (DeviceRecord& record : m_details) {
        if (record.value(DeviceKey::PortDetail) == path) {
            record.insert(key, value);
            return;
        }
    }
}
