#pragma once

#include "stores/DataFolder.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <mutex>

// One UTF-8 store file of the data folder, one entry per line. Every operation is safe from any
// thread: all StoreFile objects of the same path share one lock, so a record appended by one
// sending worker never interleaves with another's, and an append never lands in a file that a
// rewrite is about to replace. Failures are logged and returned as values.
class StoreFile {
public:
    // NotNeeded: the file holds the entry already, or there was nothing to store.
    enum class AppendOutcome { Appended, NotNeeded, Failed };

    // A line feed inside an entry is stored as this marker, so that each entry stays on one line.
    static const QString LineFeedMarker;
    static QString escapeLineFeeds(const QString& text);
    static QString unescapeLineFeeds(const QString& text);

    StoreFile(const DataFolder& folder, const QString& path);

    QString path() const { return m_path; }

    // The whole file; empty when it is missing or cannot be read.
    QString readText() const;
    // Makes sure of the data folder's files, then appends the bytes in one write.
    bool append(const QByteArray& bytes) const;
    // Appends unless present(file text) finds the entry already; the test and the append are one
    // step, so two workers appending the same entry at once store it once.
    AppendOutcome appendUnlessPresent(const QByteArray& bytes,
                                      const std::function<bool(const QString&)>& present) const;
    // Replaces the whole file: a new file is written beside it and renamed over it, so the old
    // content stays intact when the new one cannot be written.
    bool rewrite(const QByteArray& bytes) const;

private:
    QString readTextLocked() const;
    bool appendLocked(const QByteArray& bytes) const;

    DataFolder m_folder;
    QString m_path;
    std::mutex* m_lock;
};
