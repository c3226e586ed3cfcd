/*
 * Gathers the cells of the ticked columns over a range of rows of a SheetTable into one flat list,
 * row by row.
 */
#include "ColumnImport.h"

#include <algorithm>

QStringList ColumnImport::valuesOf(const SheetTable& table, const QList<int>& tickedColumns,
                                   qsizetype fromRow, qsizetype toRow) {
    QList<int> columns = tickedColumns;
    std::sort(columns.begin(), columns.end());
    // Sorting, dropping duplicates and removing positions outside the width means ticks {2, 0, 2}
    // read column 0 and then column 2 of each row.
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    columns.removeIf([&table](int column) { return column < 0 || column >= table.width; });

    QStringList values;
    // A toRow past the table and a negative fromRow are both clamped.
    const qsizetype last = std::min(toRow, table.rows.size());
    for (qsizetype row = std::max<qsizetype>(fromRow, 0); row < last; ++row) {
        const QStringList& cells = table.rows.at(row);
        for (int column : columns)
            values << cells.at(column);
    }
    return values;
}
