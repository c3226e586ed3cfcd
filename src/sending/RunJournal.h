#pragma once

#include "sending/JournalContents.h"
#include "stores/DataFolder.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <mutex>

struct SendingOptions;
struct SendingRow;

// The journal of the sending run in progress, a file of the data folder. It holds the run's
// rows and options from the start, then one line per row handed to a phone and one per row
// outcome, each on disk (fsync) before the worker goes on, so that after a crash or a power
// loss the next start knows which rows were sent, which were not, and which went to a phone
// whose answer never came. A run that ends removes it. Safe from any thread.
class RunJournal {
public:
    static inline const QString FileName = QStringLiteral("SendingRun.journal");
    static QString path(const DataFolder& folder);
    // The journal left in the data folder; not valid when there is none or it is no journal.
    static JournalContents read(const DataFolder& folder);
    static bool discard(const DataFolder& folder);

    RunJournal() = default;
    ~RunJournal();
    RunJournal(const RunJournal&) = delete;
    RunJournal& operator=(const RunJournal&) = delete;

    // Starts a new journal with the run's rows; replaces an older one. False (logged) when it
    // cannot be written: the run then goes on without one.
    bool begin(const DataFolder& folder, const QList<SendingRow>& rows,
               const SendingOptions& options, int pauseSeconds);
    // Goes on with an interrupted run's journal: row i of this run is journal row
    // journalRows[i]. A line cut short at its end is dropped first.
    bool resume(const DataFolder& folder, qint64 wholeLength, const QList<int>& journalRows);

    // Before a row's message is handed to the phone.
    void inFlight(int row, const QString& port);
    // A row's result, as soon as it is known.
    void outcome(int row, const QString& port, const QString& status);
    // The run has ended: the journal is removed.
    void finish();
    // Stops writing and leaves the file as it is.
    void close();

private:
    bool openForAppend(const QString& path);
    void append(const QByteArray& line);
    int journalRow(int row) const;

    mutable std::mutex m_mutex;
    int m_fd = -1;
    QString m_path;
    // Journal rows of this run's rows; empty when they are the same.
    QList<int> m_journalRows;
};
