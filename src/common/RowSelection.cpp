/*
 * Turns raw selected row indexes into a sorted, duplicate-free list within the list's bounds, and
 * tells the user when a command has no rows to act on.
 */
#include "common/RowSelection.h"

#include "common/StringHelpers.h"

#include <algorithm>

QList<int> RowSelection::normalized(QList<int> rows, qsizetype size) {
    // Out-of-range rows are dropped before sorting, so the result is bounded by size.
    rows.removeIf([size](int row) { return row < 0 || row >= size; });
    std::sort(rows.begin(), rows.end());
    // std::unique only removes adjacent duplicates, so it must follow the sort.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool RowSelection::check(qsizetype size, const QList<int>& rows, const QString& emptyText,
                         const QString& noSelectionText) {
    // An empty list is reported in place of "nothing selected", even when the selection is also
    // empty.
    if (size == 0) {
        Show_Alert(emptyText);
        return false;
    }
    if (rows.isEmpty()) {
        Show_Alert(noSelectionText);
        return false;
    }
    return true;
}
