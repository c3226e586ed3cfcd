#pragma once

#include <QStringList>

// Where the column import hands the values of the ticked columns: the recipient list, the
// exclusion list being edited, the templates. Whoever opens the import passes the receiver of
// its mode, so the import needs to know nothing about them. Every call comes on the main thread.
class ImportReceiver {
public:
    virtual ~ImportReceiver() = default;

    // Before the first value.
    virtual void importStarted() = 0;
    // The next values, row after row, in column order within a row.
    virtual void Insert_Values(const QStringList& values) = 0;
    // After the last value; rowsRead counts the sheet's rows, the title row included. The
    // receiver tells the user what came of it, in its own words.
    virtual void importFinished(qsizetype rowsRead) = 0;
};
