/*
 * Presents a QStringList owned elsewhere as a read-only one-column table with numbered row
 * headers. The model keeps only a reference to the list and a cached row count, so whoever
 * replaces the list's contents must call reload() before views see the new size.
 */
#include "recipients/NumberListModel.h"

const QString NumberListModel::ColumnKey = QStringLiteral("Number");

NumberListModel::NumberListModel(const QStringList& numbers, QObject* parent)
    : NumberListModel(numbers, ColumnKey, parent) {}

NumberListModel::NumberListModel(const QStringList& values, const QString& columnKey,
                                 QObject* parent)
    : QAbstractTableModel(parent)
    , m_numbers(values)
    , m_columnKey(columnKey)
    , m_shownRows(static_cast<int>(values.size())) {}

int NumberListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownRows;
}

int NumberListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant NumberListModel::data(const QModelIndex& index, int role) const {
    // Rows are also checked against the live list, because it may have shrunk before reload()
    // refreshed m_shownRows.
    if (!index.isValid() || index.row() >= m_numbers.size() || role != Qt::DisplayRole)
        return QVariant();
    return m_numbers.at(index.row());
}

QVariant NumberListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    return section == 0 ? QVariant(m_columnKey) : QVariant();
}

void NumberListModel::reload() {
    beginResetModel();
    m_shownRows = static_cast<int>(m_numbers.size());
    endResetModel();
}
