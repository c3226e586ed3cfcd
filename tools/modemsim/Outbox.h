#pragma once

#include "SubmittedMessage.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <mutex>

// The messages the virtual modems accepted: kept in memory per modem for tests, and appended
// as JSON lines to "<modem>.jsonl" in the outbox folder when one is set. Thread-safe: the
// simulator's thread records while tests read.
class Outbox {
public:
    using Listener = std::function<void(const SubmittedMessage&)>;

    void setFolder(const QString& folder);
    QString folder() const;

    void record(const SubmittedMessage& message);
    QList<SubmittedMessage> messages(const QString& modem) const;

    // Called on the simulator's thread after each message is recorded; for tests that act at
    // a chosen point of a send.
    void setListener(Listener listener);

private:
    mutable std::mutex m_lock;
    QString m_folder;
    QHash<QString, QList<SubmittedMessage>> m_messages;
    Listener m_listener;
};
