#pragma once

#include "common/SharedTypes.h"
#include "sending/SendingOptions.h"

#include <QList>
#include <QString>

// What a sending run's journal says: the run's rows and options as the run started, and what
// became of each row. A row that went to a phone without its answer being written down may or
// may not have reached the recipient: it is "unknown", never sent again unless asked for.
class JournalContents {
public:
    struct Row {
        QString number;
        QString message;
        // The result the row had before any device took it ("Excluded.", "Skipped."); "" for a
        // row to be sent.
        QString initialStatus;
        // The result a device gave it; "" while none is known.
        QString outcome;
        QString port;
        // Handed to a phone; with no outcome this means the answer never came.
        bool inFlight = false;
    };

    static inline const QString UnknownStatus = QStringLiteral("Unknown (interrupted)");

    // A header was read: this is a journal.
    bool valid = false;
    SendingOptions options;
    int pauseSeconds = 2;
    QList<Row> rows;
    // Bytes up to the end of the last whole line; what follows is a line cut short.
    qint64 wholeLength = 0;
    // Lines that could not be used: a cut last line or an unreadable one.
    int damagedLines = 0;

    // Rows the run was to send (those without a result from the start).
    int messageCount() const;
    // Of those, the rows that have an outcome or are unknown.
    int accountedCount() const;
    // Journal indices of the rows still to send, in order; with includeUnknown the unknown rows
    // are among them.
    QList<int> rowsToSend(bool includeUnknown) const;
    QList<int> unknownRows() const;
    // The row's result as a run's table would show it: its outcome, its result from the start,
    // "Unknown (interrupted)", or "" when it is still to send.
    QString shownStatus(int index) const;
    // The recipient entries of the given rows, in the given order.
    RecipientList recipients(const QList<int>& indices) const;

    // The question the application asks at start-up about this journal.
    QString resumeQuestion() const;
};
