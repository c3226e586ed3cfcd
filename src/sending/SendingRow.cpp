/*
 * Maps each row key to a member of SendingRow, so the table and the column updates can read or
 * write a row by column name.
 */
#include "sending/SendingRow.h"

const QStringList SendingRow::Keys = {
    QStringLiteral("Number"),     QStringLiteral("Message"),        QStringLiteral("Use Port"),
    QStringLiteral("Use Status"), QStringLiteral("Current Status"), QStringLiteral("Status"),
    QStringLiteral("Retry"),      QStringLiteral("Sent item")};

namespace {

// The member a key names, in the order of SendingRow::Keys.
QString SendingRow::*const Members[] = {
    &SendingRow::Number,        &SendingRow::Message, &SendingRow::UsePort, &SendingRow::UseStatus,
    &SendingRow::CurrentStatus, &SendingRow::Status,  &SendingRow::Retry,   &SendingRow::SentItem};

} // namespace

// The index found in Keys is used directly in Members, so the two arrays must keep the same order.
// An unknown key reads as an empty string.
QString SendingRow::value(const QString& key) const {
    const auto i = Keys.indexOf(key);
    return i < 0 ? QString() : this->*Members[i];
}

// An unknown key is ignored, and the row is left unchanged.
void SendingRow::setValue(const QString& key, const QString& value) {
    const auto i = Keys.indexOf(key);
    if (i >= 0)
        this->*Members[i] = value;
}
