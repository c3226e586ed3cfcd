#pragma once

#include <QList>
#include <QString>

// One record of the sent-items store: the recipient number, the message as sent, the sending
// date ("dd/MM/yyyy") and the status text of the send.
struct SentItem {
    QString Number;
    QString Message;
    QString Date;
    QString Status;

    bool operator==(const SentItem&) const = default;
};

using SentItemList = QList<SentItem>;
