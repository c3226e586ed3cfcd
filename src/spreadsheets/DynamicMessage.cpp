/*
 * Turns sheet rows into recipients in one of two ways. Either each row gives one number column and
 * one message column, or a template's <COL-k> placeholders are filled from the row's cells and the
 * result goes to each filled number column. placeholder and personalise handle the template;
 * entriesOf walks the range of rows.
 */
#include "spreadsheets/DynamicMessage.h"

#include <algorithm>

namespace {

const QString PlaceholderFormat = QStringLiteral("<COL-%1>");
const QString PlaceholderStart = QStringLiteral("<COL-");

} // namespace

QString DynamicMessage::placeholder(int k) {
    return PlaceholderFormat.arg(k);
}

QString DynamicMessage::personalise(const QString& templateText, const QStringList& row) {
    QString message = templateText;
    // Only as many placeholders are filled as the row has cells, up to MaxPlaceholders; for a
    // 3-cell row, <COL-4> stays in the text.
    const int last = int(std::min<qsizetype>(row.size(), MaxPlaceholders));
    for (int k = 1; k <= last; ++k) {
        // Most messages hold a few placeholders; the rest of the steps cost one search.
        if (!message.contains(PlaceholderStart))
            break;
        // <COL-1> does not match inside <COL-10>, because the closing > is part of the text
        // searched for.
        message.replace(placeholder(k), row.at(k - 1));
    }
    return message;
}

RecipientList DynamicMessage::entriesOf(const SheetTable& table, const Choice& choice,
                                        qsizetype fromRow, qsizetype toRow) {
    RecipientList entries;
    const qsizetype last = std::min(toRow, table.rows.size());
    for (qsizetype r = std::max<qsizetype>(fromRow, 0); r < last; ++r) {
        const QStringList& row = table.rows.at(r);
        if (row.isEmpty())
            continue;
        if (!choice.personalised) {
            // Both columns must fall inside this row, which may be shorter than other rows;
            // otherwise the row gives no entry.
            if (choice.numberColumn < row.size() && choice.messageColumn < row.size() &&
                choice.numberColumn >= 0 && choice.messageColumn >= 0)
                entries.append({row.at(choice.numberColumn), row.at(choice.messageColumn)});
            continue;
        }
        QString message;
        bool personalised = false;
        for (int column : choice.numberColumns) {
            // Blank numbers are skipped by the trimmed test, but a kept number is added untrimmed.
            if (column < 0 || column >= row.size() || row.at(column).trimmed().isEmpty())
                continue;
            // The message is personalised once per row, and only when the row has a filled number.
            // For example, row ["Ann","0711","0722"] with number columns {1,2} and "Hi <COL-1>"
            // gives two entries, each with "Hi Ann".
            if (!personalised) {
                message = personalise(choice.templateText, row);
                personalised = true;
            }
            entries.append({row.at(column), message});
        }
    }
    return entries;
}
