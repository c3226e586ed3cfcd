#pragma once

#include "common/SharedTypes.h"

#include <QString>

// The details of the device being read during a scan, one field per key of its device record,
// under the engine's names for them. A scan starts each device from forPort() and fills the
// rest from the device's answers.
class DeviceDetails {
public:
    // "State" of a record nobody has chosen for sending yet.
    static const QString NotChosen;

    // Everything empty except the port, "UseCusSMSC" "N" and "SMS_CAPABLE" "Yes".
    static DeviceDetails forPort(const QString& path);

    // The short row a device gets in the list when a scan finds it, before its details are
    // read: "State" not chosen, "COM_PORT", "PORT_DETAL", "PORT_STATUS" "" and "IMEI" "".
    static DeviceRecord listedRow(const QString& path);

    // The seventeen-key device record of these details.
    DeviceRecord toRecord() const;

    QString Com_Port;
    QString Port_Det;
    QString Port_stat;
    QString Port_IMEI;
    QString Manuf;
    QString Model;
    QString battery;
    QString signal_str;
    QString oprator;
    QString revision;
    QString def_smsc;
    QString cus_smsc;
    QString use_cus_smsc = QStringLiteral("N");
    QString sms_mode;
    QString sup_sms_mode;
    QString sms_capblts = QStringLiteral("Yes");
};
