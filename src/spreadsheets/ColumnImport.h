#pragma once

#include "spreadsheets/SheetTable.h"

#include <QList>
#include <QStringList>

// The values an import takes from a sheet: those of the ticked columns, row after row, in
// column order within a row.
class ColumnImport {
public:
    // The values of rows [fromRow, toRow) in the ticked columns (positions from 0, any order).
    static QStringList valuesOf(const SheetTable& table, const QList<int>& tickedColumns,
                                qsizetype fromRow, qsizetype toRow);
};
