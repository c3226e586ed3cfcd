/*
 * Keeps each recorded message in memory under its modem's name and, when a folder is set, appends
 * it as one JSON line to that modem's file.
 */
#include "Outbox.h"

#include <QFile>

#include <cstdio>

void Outbox::setFolder(const QString& folder) {
    std::lock_guard lock(m_lock);
    m_folder = folder;
}

QString Outbox::folder() const {
    std::lock_guard lock(m_lock);
    return m_folder;
}

// The listener is copied under the lock and called after its release, so it runs without the
// outbox's lock held.
void Outbox::record(const SubmittedMessage& message) {
    Listener listener;
    {
        std::lock_guard lock(m_lock);
        m_messages[message.modem].append(message);
        if (!m_folder.isEmpty()) {
            QFile file(m_folder + QLatin1Char('/') + message.modem + QStringLiteral(".jsonl"));
            const QByteArray line = message.toJsonLine();
            // A failed open or short write is only reported on stderr; the message stays recorded
            // in memory.
            if (!file.open(QIODevice::Append) || file.write(line) != line.size())
                std::fprintf(stderr, "parvel-modemsim: cannot append to %s\n",
                             qPrintable(file.fileName()));
        }
        listener = m_listener;
    }
    if (listener)
        listener(message);
}

QList<SubmittedMessage> Outbox::messages(const QString& modem) const {
    std::lock_guard lock(m_lock);
    return m_messages.value(modem);
}

void Outbox::setListener(Listener listener) {
    std::lock_guard lock(m_lock);
    m_listener = std::move(listener);
}
