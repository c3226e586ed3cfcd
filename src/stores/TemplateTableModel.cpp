#include "stores/TemplateTableModel.h"

const QStringList TemplateTableModel::ColumnKeys = {QStringLiteral("Message")};

TemplateTableModel::TemplateTableModel(const QStringList& list, QObject* parent)
    : QAbstractTableModel(parent)
    , m_list(list)
    , m_shownRows(static_cast<int>(list.size())) {}

int TemplateTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownRows;
}

int TemplateTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(ColumnKeys.size());
}

QVariant TemplateTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_shownRows || index.row() >= m_list.size())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    return m_list.at(index.row());
}

QVariant TemplateTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    return ColumnKeys.value(section);
}

Qt::ItemFlags TemplateTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TemplateTableModel::reload() {
    beginResetModel();
    m_shownRows = static_cast<int>(m_list.size());
    endResetModel();
}

void TemplateTableModel::rowsAppended() {
    const int total = static_cast<int>(m_list.size());
    if (total <= m_shownRows) {
        reload();
        return;
    }
    beginInsertRows(QModelIndex(), m_shownRows, total - 1);
    m_shownRows = total;
    endInsertRows();
}

void TemplateTableModel::rowChanged(int row) {
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell);
}
