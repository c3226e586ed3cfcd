/*
 * Counts and selects the rows of a parsed journal by three fields. A non-empty initialStatus marks
 * a row settled before sending, a non-empty outcome marks a row a device finished, and inFlight
 * without an outcome marks a row whose answer never came. The counts feed resumeQuestion, and
 * rowsToSend together with recipients give the entries a resumed run sends, as journal indices
 * that can be mapped back.
 */
#include "sending/JournalContents.h"

#include <algorithm>

namespace {

// Unknown means handed to a phone with no answer written down, and not settled from the start.
bool isUnknown(const JournalContents::Row& row) {
    return row.initialStatus.isEmpty() && row.outcome.isEmpty() && row.inFlight;
}

} // namespace

int JournalContents::messageCount() const {
    return int(std::count_if(rows.cbegin(), rows.cend(),
                             [](const Row& row) { return row.initialStatus.isEmpty(); }));
}

int JournalContents::accountedCount() const {
    return int(std::count_if(rows.cbegin(), rows.cend(), [](const Row& row) {
        // Example: with 10 rows to send, 4 of them with an outcome and 1 in flight without one, 5
        // are accounted for, and resumeQuestion offers the remaining 5.
        return row.initialStatus.isEmpty() && (!row.outcome.isEmpty() || row.inFlight);
    }));
}

QList<int> JournalContents::rowsToSend(bool includeUnknown) const {
    QList<int> indices;
    for (int i = 0; i < rows.size(); ++i) {
        const Row& row = rows.at(i);
        // A row with an outcome is never offered again; an unknown row is offered only with
        // includeUnknown.
        if (row.initialStatus.isEmpty() && row.outcome.isEmpty() &&
            (!row.inFlight || includeUnknown))
            indices << i;
    }
    return indices;
}

QList<int> JournalContents::unknownRows() const {
    QList<int> indices;
    for (int i = 0; i < rows.size(); ++i) {
        if (isUnknown(rows.at(i)))
            indices << i;
    }
    return indices;
}

QString JournalContents::shownStatus(int index) const {
    const Row& row = rows.at(index);
    if (!row.initialStatus.isEmpty())
        return row.initialStatus;
    if (!row.outcome.isEmpty())
        return row.outcome;
    return row.inFlight ? UnknownStatus : QString();
}

RecipientList JournalContents::recipients(const QList<int>& indices) const {
    RecipientList list;
    list.reserve(indices.size());
    for (const int i : indices)
        list.append({rows.at(i).number, rows.at(i).message});
    return list;
}

QString JournalContents::resumeQuestion() const {
    const int total = messageCount();
    const int accounted = accountedCount();
    return QStringLiteral("A sending run was interrupted after %1 of %2 messages. Send the "
                          "remaining %3 messages now?")
        .arg(accounted)
        .arg(total)
        .arg(total - accounted);
}
