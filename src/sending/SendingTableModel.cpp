/*
 * Presents a SendingRowList as a flat table whose columns are the row keys, and reads each cell
 * from the list when it is asked for. The row count is a snapshot taken at construction and at
 * reload, so rows appended later stay hidden until reload is called.
 */
#include "sending/SendingTableModel.h"

#include "sending/SendingRowList.h"

SendingTableModel::SendingTableModel(const SendingRowList& rows, QObject* parent)
    : QAbstractTableModel(parent)
    , m_rows(rows)
    , m_shownRows(rows.size()) {}

int SendingTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownRows;
}

int SendingTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(SendingRow::Keys.size());
}

QVariant SendingTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_shownRows)
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    // The display and tooltip roles both show the cell text, read under the list's lock, so a
    // worker's change appears at the next repaint.
    return m_rows.Get_Item_Text(index.row(), SendingRow::Keys.value(index.column()));
}

QVariant SendingTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    return SendingRow::Keys.value(section);
}

void SendingTableModel::reload() {
    beginResetModel();
    m_shownRows = m_rows.size();
    endResetModel();
}

void SendingTableModel::rowChanged(int row) {
    // A change to a row past the snapshot is dropped here; that row appears at the next reload.
    if (row < 0 || row >= m_shownRows)
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}
