/*
 * Turns a port path into the starting details of a scan and into device records. forPort() and
 * listedRow() take the display name from PortEnumerator and keep the path itself as the port
 * detail. toRecord() maps each field onto its DeviceKey, with State always set to NotChosen.
 */
#include "modem/DeviceDetails.h"

#include "modem/PortEnumerator.h"

const QString DeviceDetails::NotChosen = QStringLiteral("0");

DeviceDetails DeviceDetails::forPort(const QString& path) {
    DeviceDetails details;
    details.Com_Port = PortEnumerator::displayName(path);
    details.Port_Det = path;
    return details;
}

// Port status and IMEI stay empty, so the row exists before any answer from the device is read.
DeviceRecord DeviceDetails::listedRow(const QString& path) {
    return DeviceRecord{
        {DeviceKey::State, NotChosen}, {DeviceKey::ComPort, PortEnumerator::displayName(path)},
        {DeviceKey::PortDetail, path}, {DeviceKey::PortStatus, QString()},
        {DeviceKey::Imei, QString()},
    };
}

DeviceRecord DeviceDetails::toRecord() const {
    return DeviceRecord{
        {DeviceKey::State, NotChosen},
        {DeviceKey::ComPort, Com_Port},
        {DeviceKey::PortDetail, Port_Det},
        {DeviceKey::PortStatus, Port_stat},
        {DeviceKey::Imei, Port_IMEI},
        {DeviceKey::Manufacture, Manuf},
        {DeviceKey::Model, Model},
        {DeviceKey::Battery, battery},
        {DeviceKey::Signal, signal_str},
        {DeviceKey::Operator, oprator},
        {DeviceKey::Revision, revision},
        {DeviceKey::DefSmsc, def_smsc},
        {DeviceKey::CusSmsc, cus_smsc},
        {DeviceKey::UseCusSmsc, use_cus_smsc},
        {DeviceKey::SmsMode, sms_mode},
        {DeviceKey::SupSmsMode, sup_sms_mode},
        {DeviceKey::SmsCapable, sms_capblts},
    };
}
