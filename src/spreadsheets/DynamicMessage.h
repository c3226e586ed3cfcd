#pragma once

#include "common/SharedTypes.h"
#include "spreadsheets/SheetTable.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the spreadsheet wizard takes from the rows of a sheet: either each row's number with the
// message of another column, or each row's numbers (of every ticked column) with one personalised
// message, the template with the placeholders "<COL-1>" to "<COL-10>" standing for the values of
// the row's first ten columns.
class DynamicMessage {
public:
    // Placeholders stand for the first ten columns; "<COL-11>" and beyond stay as typed.
    static constexpr int MaxPlaceholders = 10;

    struct Choice {
        bool personalised = false;
        int numberColumn = -1;    // numbers with messages
        int messageColumn = -1;   // numbers with messages
        QList<int> numberColumns; // personalised: the ticked columns, ascending
        QString templateText;     // personalised
    };

    // "<COL-k>".
    static QString placeholder(int k);
    // The template with, for k = 1, 2, ... up to min(row width, 10) in turn, every "<COL-k>"
    // replaced by the row's value at column k (unchanged). Each step works on the text the
    // steps before left, so a value holding a later placeholder has it filled in as well.
    static QString personalise(const QString& templateText, const QStringList& row);
    // The entries of rows [fromRow, toRow): numbers as the sheet holds them, not yet admitted.
    // A row gives one message, whichever of its numbers are admitted.
    static RecipientList entriesOf(const SheetTable& table, const Choice& choice, qsizetype fromRow,
                                   qsizetype toRow);
};
