/*
 * Builds a device's test cases from the modes it reports and whether it has a default service
 * centre, and keeps each case's last status as a history string on the device row. keysFor fixes
 * the trial order, and casesFor turns each key into a numbered row with a description, a test
 * message and the status statusIn reads from the history. historyOf writes rows back in the same
 * "KEY||status||" form that statusIn reads.
 */
#include "devices/ConnectionTestCases.h"

const QString ConnectionTestCases::PduDefault = QStringLiteral("PDU_DEF_SMSC");
const QString ConnectionTestCases::PduCustom = QStringLiteral("PDU_CUS_SMSC");
const QString ConnectionTestCases::TextDefault = QStringLiteral("TXT_DEF_SMSC");
const QString ConnectionTestCases::TextCustom = QStringLiteral("TXT_CUS_SMSC");

namespace {

const QString Separator = QStringLiteral("||");
const QString CaseNumberFormat = QStringLiteral("Case %1:");
const QString CaseMessageFormat = QStringLiteral("%1 is working for Device Model: %2");

} // namespace

// Modes are found by substring, so "PDU Mode, Text Mode" with an empty defaultSmsc gives PduCustom
// then TextCustom. A string naming neither mode gives an empty list.
QStringList ConnectionTestCases::keysFor(const QString& supportedModes,
                                         const QString& defaultSmsc) {
    QStringList keys;
    const bool hasDefault = !defaultSmsc.isEmpty();
    if (supportedModes.contains(QLatin1String("PDU Mode"))) {
        if (hasDefault)
            keys << PduDefault;
        keys << PduCustom;
    }
    if (supportedModes.contains(QLatin1String("Text Mode"))) {
        if (hasDefault)
            keys << TextDefault;
        keys << TextCustom;
    }
    return keys;
}

QList<ConnectionTestRow> ConnectionTestCases::casesFor(const QString& supportedModes,
                                                       const QString& defaultSmsc,
                                                       const QString& model,
                                                       const QString& history) {
    QList<ConnectionTestRow> cases;
    const QStringList keys = keysFor(supportedModes, defaultSmsc);
    // Case numbers count from 1 in key order, so without a default centre PduCustom becomes "Case
    // 1:".
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString& key = keys.at(i);
        const QString description = descriptionOf(key);
        // The message names both the combination and the model, so a message that arrives shows
        // which case worked.
        cases.append({{ConnectionTestKey::PossibleCase, CaseNumberFormat.arg(i + 1)},
                      {ConnectionTestKey::Description, description},
                      {ConnectionTestKey::Status, statusIn(history, key)},
                      {ConnectionTestKey::CaseSms, CaseMessageFormat.arg(description, model)},
                      {ConnectionTestKey::CaseName, key}});
    }
    return cases;
}

QString ConnectionTestCases::descriptionOf(const QString& key) {
    if (key == PduDefault)
        return QStringLiteral("PDU Mode with Default SMSC");
    if (key == PduCustom)
        return QStringLiteral("PDU Mode with Custom SMSC");
    if (key == TextDefault)
        return QStringLiteral("Text Mode with Default SMSC");
    if (key == TextCustom)
        return QStringLiteral("Text Mode with Custom SMSC");
    // An unknown key gets an empty description.
    return QString();
}

// Substring tests on the key, true for both PDU keys.
bool ConnectionTestCases::isPdu(const QString& key) {
    return key.contains(QLatin1String("PDU"));
}

bool ConnectionTestCases::usesCustomCentre(const QString& key) {
    return key.contains(QLatin1String("CUS_SMSC"));
}

// Each case adds name, separator, status and separator, so two cases give "A||s1||B||s2||".
QString ConnectionTestCases::historyOf(const QList<ConnectionTestRow>& cases) {
    QString history;
    for (const ConnectionTestRow& row : cases)
        history += row.value(ConnectionTestKey::CaseName) + Separator +
                   row.value(ConnectionTestKey::Status) + Separator;
    return history;
}

QString ConnectionTestCases::statusIn(const QString& history, const QString& key) {
    // Read as key and status pairs, so that a status can never be taken for a key.
    const QStringList fields = history.split(Separator);
    // The trailing separator leaves an empty last field, which the i + 1 bound skips. For example,
    // "A||ok||" splits into "A", "ok" and "", and a lookup of A returns "ok".
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        if (fields.at(i) == key)
            return fields.at(i + 1);
    }
    return QString();
}
