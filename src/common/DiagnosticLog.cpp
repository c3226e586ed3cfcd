/*
 * Appends time-stamped lines to a size-capped file, opening it lazily on the first write and
 * rotating it to a single ".1" backup once the cap would be passed. A mutex guards the path, the
 * cap and the open file, so setPath and write may run from different threads.
 */
#include "common/DiagnosticLog.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

DiagnosticLog& DiagnosticLog::instance() {
    // A function-local static, so its creation is thread-safe in C++11 and later.
    static DiagnosticLog log;
    return log;
}

QString DiagnosticLog::defaultPath() {
    QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    if (stateHome.isEmpty())
        stateHome = QDir::homePath() + QStringLiteral("/.local/state");
    return stateHome + QStringLiteral("/parvel/parvel.log");
}

DiagnosticLog::DiagnosticLog()
    : m_path(defaultPath()) {}

void DiagnosticLog::setPath(const QString& path) {
    std::lock_guard lock(m_mutex);
    // Closing makes the next write open the new path.
    m_file.close();
    m_path = path;
}

QString DiagnosticLog::path() const {
    std::lock_guard lock(m_mutex);
    return m_path;
}

void DiagnosticLog::setMaxBytes(qint64 maxBytes) {
    std::lock_guard lock(m_mutex);
    m_maxBytes = maxBytes;
}

void DiagnosticLog::write(const QString& line) {
    // Escaping "\n" and "\r" keeps every entry on one physical line. The text is formatted before
    // the lock is taken, to keep the time spent holding it short.
    const QByteArray entry =
        (QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + line)
            .toUtf8()
            .replace('\n', "\\n")
            .replace('\r', "\\r") +
        '\n';
    std::lock_guard lock(m_mutex);
    if (!openLocked())
        return;
    // The size check skips an empty file, so an entry larger than the cap is still written and
    // does not rotate forever. Example: with the 4 MiB cap (4,194,304 bytes), a 4,194,000-byte
    // file plus a 500-byte entry rotates first.
    if (m_file.size() > 0 && m_file.size() + entry.size() > m_maxBytes) {
        rotateLocked();
        if (!openLocked())
            return;
    }
    m_file.write(entry);
    m_file.flush();
}

bool DiagnosticLog::openLocked() {
    if (m_file.isOpen())
        return true;
    if (m_path.isEmpty())
        return false;
    // Creates the parent folder, since the state folder may not exist yet.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    m_file.setFileName(m_path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        // Nowhere else to report it; the log must never take the program down.
        std::fprintf(stderr, "parvel: cannot open log %s\n", qPrintable(m_path));
        return false;
    }
    // The log is made readable and writable by its owner only.
    m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

void DiagnosticLog::rotateLocked() {
    m_file.close();
    const QString previous = m_path + QStringLiteral(".1");
    // QFile::rename does not overwrite an existing file, so the old backup has to be removed
    // first.
    QFile::remove(previous);
    QFile::rename(m_path, previous);
}
