/*
 * Builds and queries the tick list of an import's columns, where a row's place in the list is its
 * column's position.
 */
#include "spreadsheets/ColumnRow.h"

#include "common/StringHelpers.h"

#include <algorithm>

namespace {

const QString UntitledColumn = QStringLiteral("Untitled Column %1");

} // namespace

ColumnRow ColumnRow::titled(const QString& title, qsizetype position, bool state) {
    const QString trimmed = Trim_Str(title);
    // A blank title at position 0 becomes "Untitled Column 1".
    return ColumnRow{state, trimmed.isEmpty() ? UntitledColumn.arg(position + 1) : trimmed};
}

void ColumnRow::tickAll(QList<ColumnRow>& rows, bool state) {
    for (ColumnRow& row : rows)
        row.State = state;
}

bool ColumnRow::anyTicked(const QList<ColumnRow>& rows) {
    return std::any_of(rows.cbegin(), rows.cend(), [](const ColumnRow& row) { return row.State; });
}

bool ColumnRow::allTicked(const QList<ColumnRow>& rows) {
    // An empty list counts as not all ticked, although std::all_of alone would return true.
    return !rows.isEmpty() &&
           std::all_of(rows.cbegin(), rows.cend(), [](const ColumnRow& row) { return row.State; });
}

int ColumnRow::stateOf(const QList<ColumnRow>& rows, int column) {
    // A negative or too-large column gives 0, the same as an unticked one.
    return column >= 0 && column < rows.size() && rows.at(column).State ? 1 : 0;
}

QList<int> ColumnRow::ticked(const QList<ColumnRow>& rows) {
    QList<int> positions;
    for (int column = 0; column < rows.size(); ++column) {
        if (rows.at(column).State)
            positions << column;
    }
    return positions;
}
