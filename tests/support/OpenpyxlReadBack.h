#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The first sheet of an xlsx file as python3-openpyxl (an independent reader that spreadsheet
// users rely on) reads it, cell by cell.
struct OpenpyxlSheet {
    struct Cell {
        // "s" text, "n" number, "blank" no value; a missing cell reads as a blank "General" one.
        QString type;
        QString value; // numbers as Python prints them: 42, 1.5
        QString numberFormat;
    };

    // Empty when the file was read; otherwise what went wrong.
    QString error;
    QStringList sheetNames;
    QString dimension;
    QList<QList<Cell>> rows;

    // The values only, row by row.
    QList<QStringList> values() const;

    static OpenpyxlSheet read(const QString& path);
};
