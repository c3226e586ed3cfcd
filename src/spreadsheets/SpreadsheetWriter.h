#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Writes tables of strings as one-sheet xlsx workbooks; every export that offers the
// spreadsheet format goes through here.
class SpreadsheetWriter {
public:
    using Table = QList<QStringList>;
    // Rows written so far and the number of rows; called on the writing thread.
    using Progress = std::function<void(qsizetype done, qsizetype total)>;

    // Writes data as the only sheet of a workbook at path, row by row in order; a caller that
    // wants a title row puts it first. The workbook is written beside the target and renamed over
    // it once complete, so a failure never leaves half a workbook in place of a good file.
    // False (and logged) when the workbook could not be written.
    static bool WriteWorkbook(const QString& path, const Table& data,
                              const Progress& progress = {});

    // The spreadsheet name of column k (from 1): 1 "A" ... 26 "Z", 27 "AA"; "" below 1.
    static QString ColumnIndexToName(int column);

    // True when value is written as a number cell: a plain decimal number ("-" sign, digits, one
    // decimal point) of at most 15 digits that a spreadsheet shows back exactly as it was given.
    // "007", "1.50", "+44...", "1e5" and longer numbers stay text, so nothing loses a leading
    // zero, a sign or its last digits.
    static bool isNumberCell(const QString& value);
};
