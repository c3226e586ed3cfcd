#pragma once

#include <QList>
#include <QMap>
#include <QString>

// One row of the recipient list: the admitted number and its own message.
struct RecipientEntry {
    QString Number;
    QString Message;

    bool operator==(const RecipientEntry&) const = default;
};

using RecipientList = QList<RecipientEntry>;

// The longest message and the longest number field, in UTF-16 code units.
inline constexpr qsizetype MaxMessageLength = 1600;
inline constexpr qsizetype MaxNumberLength = 20;

// One serial port and the device on it, keyed by the names below. "PORT_DETAL" (the full
// device path) is the record's identity everywhere.
using DeviceRecord = QMap<QString, QString>;

namespace DeviceKey {
inline const QString State = QStringLiteral("State");
inline const QString ComPort = QStringLiteral("COM_PORT");
inline const QString PortDetail = QStringLiteral("PORT_DETAL");
inline const QString PortStatus = QStringLiteral("PORT_STATUS");
inline const QString Imei = QStringLiteral("IMEI");
inline const QString Manufacture = QStringLiteral("Manufacture");
inline const QString Model = QStringLiteral("Model");
inline const QString Battery = QStringLiteral("Battery");
inline const QString Signal = QStringLiteral("Signal");
inline const QString Operator = QStringLiteral("Operator");
inline const QString Revision = QStringLiteral("Revision");
inline const QString DefSmsc = QStringLiteral("DefSMSC");
inline const QString CusSmsc = QStringLiteral("CusSMSC");
inline const QString UseCusSmsc = QStringLiteral("UseCusSMSC");
inline const QString SmsMode = QStringLiteral("SMSMode");
inline const QString SupSmsMode = QStringLiteral("SUPSMSMode");
inline const QString SmsCapable = QStringLiteral("SMS_CAPABLE");
} // namespace DeviceKey
