/*
 * Writes the run journal as an append-only file with POSIX calls. begin builds the header and
 * every row line in memory, writes them to a side file, syncs it, renames it over the journal and
 * then holds an append descriptor; resume instead cuts the existing file back to its last whole
 * line and reopens it. inFlight and outcome map the run's row numbers to journal indices and
 * append one synced line each under the mutex, so lines from several worker threads never
 * interleave. finish closes and deletes the file, while close only releases the descriptor.
 */
#include "sending/RunJournal.h"

#include "common/StringHelpers.h"
#include "sending/RunJournalFormat.h"
#include "sending/SendingRow.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Reads errno at the moment of the call, so it has to follow the failing system call directly.
void logFailure(const QString& what, const QString& path) {
    Log_Exception(QStringLiteral("run journal: %1 %2: %3")
                      .arg(what, path, QString::fromLocal8Bit(std::strerror(errno))));
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        // write may take fewer bytes than asked. The loop goes on from the new offset, retries a
        // call interrupted by a signal, and treats zero or an error as failure.
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// The rename of a new journal is only lasting once its folder is on disk too.
void syncFolder(const QString& path) {
    // Errors are ignored here: the journal is already written, and only whether the rename
    // survives a power loss is at stake.
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

QString RunJournal::path(const DataFolder& folder) {
    return folder.dataFolder() + QLatin1Char('/') + FileName;
}

JournalContents RunJournal::read(const DataFolder& folder) {
    QFile file(path(folder));
    if (!file.open(QIODevice::ReadOnly))
        return JournalContents();
    return RunJournalFormat::parse(file.readAll());
}

bool RunJournal::discard(const DataFolder& folder) {
    const QString file = path(folder);
    return !QFileInfo::exists(file) || QFile::remove(file);
}

RunJournal::~RunJournal() {
    close();
}

bool RunJournal::begin(const DataFolder& folder, const QList<SendingRow>& rows,
                       const SendingOptions& options, int pauseSeconds) {
    // Releases the descriptor of any earlier run first.
    close();
    folder.ensureDataFiles();
    const QString target = path(folder);
    QByteArray bytes = RunJournalFormat::headerLine(options, pauseSeconds);
    for (int i = 0; i < rows.size(); ++i)
        bytes +=
            RunJournalFormat::rowLine(i, rows.at(i).Number, rows.at(i).Message, rows.at(i).Status);
    // Written beside the old journal and renamed over it: a crash now leaves one whole journal.
    const QString temporary = target + QStringLiteral(".new");
    const QByteArray encoded = QFile::encodeName(temporary);
    // Mode 0600 keeps the file of numbers and messages readable by its owner alone; O_TRUNC
    // empties a side file left by an earlier failed begin.
    const int fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        logFailure(QStringLiteral("cannot create"), temporary);
        return false;
    }
    // Synced before the rename, so the renamed name never points at data still held in cache.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ::close(fd);
    // On failure the side file is removed, and any older journal stays as it was.
    if (!written || ::rename(encoded.constData(), QFile::encodeName(target).constData()) != 0) {
        logFailure(QStringLiteral("cannot write"), target);
        ::unlink(encoded.constData());
        return false;
    }
    syncFolder(target);
    std::lock_guard lock(m_mutex);
    // An empty mapping means run row i is journal row i.
    m_journalRows.clear();
    return openForAppend(target);
}

bool RunJournal::resume(const DataFolder& folder, qint64 wholeLength,
                        const QList<int>& journalRows) {
    close();
    const QString target = path(folder);
    // A line cut short would swallow the first line written after it.
    if (::truncate(QFile::encodeName(target).constData(), off_t(wholeLength)) != 0) {
        logFailure(QStringLiteral("cannot shorten"), target);
        return false;
    }
    std::lock_guard lock(m_mutex);
    // Set under the lock because journalRow reads it from worker threads.
    m_journalRows = journalRows;
    return openForAppend(target);
}

bool RunJournal::openForAppend(const QString& path) {
    m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (m_fd < 0) {
        logFailure(QStringLiteral("cannot open"), path);
        return false;
    }
    m_path = path;
    return true;
}

int RunJournal::journalRow(int row) const {
    // Example: with the mapping [3, 7, 9], run row 1 writes journal row 7, and run row 5 gives -1,
    // so nothing is written for it.
    if (m_journalRows.isEmpty())
        return row;
    return row >= 0 && row < m_journalRows.size() ? m_journalRows.at(row) : -1;
}

void RunJournal::append(const QByteArray& line) {
    if (m_fd < 0)
        return;
    // The end offset before the write, to cut back to if the line lands only in part.
    const off_t before = ::lseek(m_fd, 0, SEEK_END);
    // fdatasync for each line, so the caller goes on only once the line is on disk.
    if (writeAll(m_fd, line) && ::fdatasync(m_fd) == 0)
        return;
    logFailure(QStringLiteral("cannot append to"), m_path);
    // A part of a line (a full disk) would swallow the next line written after it, which may
    // be the one that keeps a row from being sent twice.
    if (before >= 0 && ::ftruncate(m_fd, before) != 0)
        logFailure(QStringLiteral("cannot cut a part line from"), m_path);
}

void RunJournal::inFlight(int row, const QString& port) {
    std::lock_guard lock(m_mutex);
    const int index = journalRow(row);
    if (index >= 0)
        append(RunJournalFormat::sendLine(index, port));
}

void RunJournal::outcome(int row, const QString& port, const QString& status) {
    std::lock_guard lock(m_mutex);
    const int index = journalRow(row);
    if (index >= 0)
        append(RunJournalFormat::outcomeLine(index, port, status));
}

void RunJournal::finish() {
    std::lock_guard lock(m_mutex);
    if (m_fd < 0)
        return;
    ::close(m_fd);
    // Set to -1 so later appends are ignored; the file is closed before it is unlinked.
    m_fd = -1;
    if (::unlink(QFile::encodeName(m_path).constData()) != 0)
        logFailure(QStringLiteral("cannot remove"), m_path);
}

void RunJournal::close() {
    std::lock_guard lock(m_mutex);
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
