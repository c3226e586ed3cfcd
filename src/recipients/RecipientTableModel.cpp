#include "recipients/RecipientTableModel.h"

const QStringList RecipientTableModel::ColumnKeys = {QStringLiteral("Number"),
                                                     QStringLiteral("Message")};

RecipientTableModel::RecipientTableModel(const RecipientList& list, QObject* parent)
    : QAbstractTableModel(parent)
    , m_list(list)
    , m_shownRows(static_cast<int>(list.size())) {}

int RecipientTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownRows;
}

int RecipientTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(ColumnKeys.size());
}

QVariant RecipientTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_list.size())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    const RecipientEntry& entry = m_list.at(index.row());
    return index.column() == 0 ? entry.Number : entry.Message;
}

QVariant RecipientTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    return ColumnKeys.value(section);
}

Qt::ItemFlags RecipientTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void RecipientTableModel::reload() {
    beginResetModel();
    m_shownRows = static_cast<int>(m_list.size());
    endResetModel();
}

void RecipientTableModel::sync() {
    const int rows = static_cast<int>(m_list.size());
    if (rows < m_shownRows) {
        reload();
    } else if (rows > m_shownRows) {
        beginInsertRows(QModelIndex(), m_shownRows, rows - 1);
        m_shownRows = rows;
        endInsertRows();
    } else if (rows > 0) {
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
    }
}
