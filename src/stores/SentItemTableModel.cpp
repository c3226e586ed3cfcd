/*
 * Presents the sent items as a four-column table: the base model gets the column keys and starting
 * row count, and each cell is read by row and column from the list the model only references.
 */
#include "stores/SentItemTableModel.h"

namespace {
// The key order fixes the column indexes that cell() switches on: 0 number, 1 message, 2 date, 3
// status.
const QStringList ColumnKeys = {QStringLiteral("Number"), QStringLiteral("Message"),
                                QStringLiteral("Date"), QStringLiteral("Status")};
} // namespace

SentItemTableModel::SentItemTableModel(const SentItemList& list, QObject* parent)
    : ListTableModel(ColumnKeys, list.size(), parent)
    , m_list(list) {}

qsizetype SentItemTableModel::listSize() const {
    return m_list.size();
}

QVariant SentItemTableModel::cell(int row, int column, int role) const {
    const SentItem& item = m_list.at(row);
    switch (column) {
    case 0:
        return item.Number;
    case 1:
        // One line per row in the table; the details view shows the message in full.
        return role == Qt::DisplayRole ? QString(item.Message).replace(u'\n', u' ') : item.Message;
    case 2:
        return item.Date;
    case 3:
        return item.Status;
    default:
        return QVariant();
    }
}
