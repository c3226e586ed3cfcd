#pragma once

#include <QList>
#include <QString>

// One row of the column list of a spreadsheet import: row i stands for column position i, with
// its tick box and the column's title.
struct ColumnRow {
    bool State = false;
    QString Extension; // the column's title

    // The row of the column at position (from 0): its title trimmed; a blank title becomes
    // "Untitled Column %d", so that every column keeps its own row.
    static ColumnRow titled(const QString& title, qsizetype position, bool state);
    static void tickAll(QList<ColumnRow>& rows, bool state);
    static bool anyTicked(const QList<ColumnRow>& rows);
    static bool allTicked(const QList<ColumnRow>& rows);
    // 1 when the row of column is ticked, 0 when it is not or there is no such row.
    static int stateOf(const QList<ColumnRow>& rows, int column);
    // The positions of the ticked rows, ascending.
    static QList<int> ticked(const QList<ColumnRow>& rows);
};
