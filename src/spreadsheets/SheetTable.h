#pragma once

#include <QList>
#include <QStringList>

// One worksheet as rows of strings, every row exactly width cells wide. Rows absent from the
// sheet are not represented, so positions in rows are not the sheet's row numbers.
struct SheetTable {
    int width = 0;
    QList<QStringList> rows;
};
