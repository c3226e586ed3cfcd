#pragma once

#include <QFile>
#include <QString>

#include <mutex>

// The plain line log of the application: one time-stamped line per entry, never shown to the
// user. It is capped in size; when a write would pass the cap the file is moved to "<name>.1"
// (replacing the previous one) and a new file is started. Safe to use from any thread.
class DiagnosticLog {
public:
    static DiagnosticLog& instance();

    // $XDG_STATE_HOME/parvel/parvel.log, ~/.local/state/parvel/parvel.log by default.
    static QString defaultPath();

    void setPath(const QString& path);
    QString path() const;
    void setMaxBytes(qint64 maxBytes);

    void write(const QString& line);

private:
    DiagnosticLog();
    bool openLocked();
    void rotateLocked();

    mutable std::mutex m_mutex;
    QString m_path;
    QFile m_file;
    qint64 m_maxBytes = 4 * 1024 * 1024;
};
