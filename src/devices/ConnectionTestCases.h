#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// A row of the automated connection test's tables: a device row or a case, keyed like the
// device record.
using ConnectionTestRow = QMap<QString, QString>;

namespace ConnectionTestKey {
// Device rows: "COM_PORT", "PORT_DETAL" and "Model" of the device record, and these.
inline const QString SettingUse = QStringLiteral("Setting_USE"); // "Y" once settings applied
inline const QString History = QStringLiteral("History");        // the last test's statuses
inline const QString LastSmsc = QStringLiteral("Last_SMSC");     // custom centre last used
// Cases.
inline const QString PossibleCase = QStringLiteral("Possible_Case"); // "Case 1:"
inline const QString Description = QStringLiteral("Description");
inline const QString Status = QStringLiteral("Status");
inline const QString CaseSms = QStringLiteral("Case_SMS");   // the test message
inline const QString CaseName = QStringLiteral("Case_Name"); // "PDU_DEF_SMSC", ...
} // namespace ConnectionTestKey

// The combinations of SMS mode and service centre a device can be tried with, and the history
// that keeps each combination's last status with the device row: "KEY||status||" per case.
class ConnectionTestCases {
public:
    static const QString PduDefault; // "PDU_DEF_SMSC"
    static const QString PduCustom;
    static const QString TextDefault;
    static const QString TextCustom;

    // The case keys in the order they are tried: PDU before text, each with the device's own
    // centre first (only when it has one) and then the custom one.
    static QStringList keysFor(const QString& supportedModes, const QString& defaultSmsc);
    // The cases of a device with their statuses from its history.
    static QList<ConnectionTestRow> casesFor(const QString& supportedModes,
                                             const QString& defaultSmsc, const QString& model,
                                             const QString& history);

    static QString descriptionOf(const QString& key);
    static bool isPdu(const QString& key);
    static bool usesCustomCentre(const QString& key);

    static QString historyOf(const QList<ConnectionTestRow>& cases);
    // The status the history keeps for key; "" when it keeps none.
    static QString statusIn(const QString& history, const QString& key);
};
