/*
 * Maps each RecipientEntry to a two-column row, Number then Message, over a list that Recipients
 * owns and this model only reads through a reference.
 */
#include "recipients/RecipientTableModel.h"

namespace {
const QStringList ColumnKeys = {QStringLiteral("Number"), QStringLiteral("Message")};
} // namespace

RecipientTableModel::RecipientTableModel(const RecipientList& list, QObject* parent)
    : ListTableModel(ColumnKeys, list.size(), parent)
    , m_list(list) {}

qsizetype RecipientTableModel::listSize() const {
    return m_list.size();
}

QVariant RecipientTableModel::cell(int row, int column, int) const {
    const RecipientEntry& entry = m_list.at(row);
    return column == 0 ? entry.Number : entry.Message;
}
