#pragma once

#include <QString>
#include <QStringList>

// One row of a sending run: the recipient, which device took it, its progress and its result.
struct SendingRow {
    QString Number;
    QString Message;
    QString UsePort;       // "Use Port"
    QString UseStatus;     // "Use Status"
    QString CurrentStatus; // "Current Status"
    QString Status;        // "Status": "" while the row is open
    QString Retry = QStringLiteral("0");
    QString SentItem = QStringLiteral("0"); // "Sent item"

    // The row keys, which are also the sending table's column identifiers.
    static const QStringList Keys;
    QString value(const QString& key) const;
    void setValue(const QString& key, const QString& value);

    bool operator==(const SendingRow&) const = default;
};

namespace SendingText {
inline const QString WaitToDispatch = QStringLiteral("Wait to dispatch...");
inline const QString WaitToDispatchRetry = QStringLiteral("Wait to dispatch...(Retry");
inline const QString Sending = QStringLiteral("Sending...");
inline const QString Done = QStringLiteral("Done");
inline const QString Stopped = QStringLiteral("Stopped");
inline const QString StoppedStatus = QStringLiteral("Stopped.");
inline const QString Excluded = QStringLiteral("Excluded.");
inline const QString Skipped = QStringLiteral("Skipped.");
} // namespace SendingText
