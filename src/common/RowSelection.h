#pragma once

#include <QList>
#include <QString>

// The rows selected in a table of a list, as the list's commands use them.
class RowSelection {
public:
    // rows ascending, each once, without those outside a list of size items.
    static QList<int> normalized(QList<int> rows, qsizetype size);
    // True when a list of size items has selected rows; otherwise tells the user emptyText
    // (an empty list) or noSelectionText and returns false.
    static bool check(qsizetype size, const QList<int>& rows, const QString& emptyText,
                      const QString& noSelectionText);
};
