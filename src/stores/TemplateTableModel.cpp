/*
 * Shows the templates list in the one-column table: the row count is the list's size and each cell
 * is that row's text.
 */
#include "stores/TemplateTableModel.h"

namespace {
const QStringList ColumnKeys = {QStringLiteral("Message")};
} // namespace

TemplateTableModel::TemplateTableModel(const QStringList& list, QObject* parent)
    : ListTableModel(ColumnKeys, list.size(), parent)
    , m_list(list) {}

qsizetype TemplateTableModel::listSize() const {
    return m_list.size();
}

QVariant TemplateTableModel::cell(int row, int, int) const {
    return m_list.at(row);
}
