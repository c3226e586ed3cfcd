/*
 * Maps an owner-held list into the Qt table-model interface through two subclass hooks: listSize
 * for the count and cell for the text. m_shownRows is the row count the attached views currently
 * believe in. reload, sync and rowChanged move that count toward the real list with the matching
 * reset, insert or data-changed signals.
 */
#include "common/ListTableModel.h"

ListTableModel::ListTableModel(const QStringList& columnKeys, qsizetype rows, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columnKeys(columnKeys)
    , m_shownRows(static_cast<int>(rows)) {}

int ListTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has children.
    return parent.isValid() ? 0 : m_shownRows;
}

int ListTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columnKeys.size());
}

QVariant ListTableModel::data(const QModelIndex& index, int role) const {
    // Checking listSize as well guards the window after the owner shrinks the list but before it
    // calls reload or sync.
    if (!index.isValid() || index.row() >= m_shownRows || index.row() >= listSize())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    return cell(index.row(), index.column(), role);
}

QVariant ListTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    return m_columnKeys.value(section);
}

Qt::ItemFlags ListTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ListTableModel::reload() {
    beginResetModel();
    m_shownRows = static_cast<int>(listSize());
    endResetModel();
}

void ListTableModel::sync() {
    const int rows = static_cast<int>(listSize());
    // A shrink cannot say which rows went, so it falls back to a full reset.
    if (rows < m_shownRows) {
        reload();
    } else if (rows > m_shownRows) {
        // Example: 3 rows shown and 5 in the list inserts rows 3 and 4.
        beginInsertRows(QModelIndex(), m_shownRows, rows - 1);
        m_shownRows = rows;
        endInsertRows();
    } else if (rows > 0) {
        // Same length: every cell is redrawn, since any row may have changed.
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
    }
}

void ListTableModel::rowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}
