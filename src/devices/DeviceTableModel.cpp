/*
 * Adapts a device list owned elsewhere to a Qt table. It holds a reference to the list and the row
 * count it last reported, reads cells straight from the list, and hands State check-box edits to
 * the setter. The owner calls sync after changing the list, so the views learn of new, removed or
 * changed rows.
 */
#include "devices/DeviceTableModel.h"

#include "devices/DeviceWindow.h"

DeviceTableModel::DeviceTableModel(const QList<DeviceRecord>& list, QStringList columnKeys,
                                   QStringList columnTitles, QObject* parent)
    : QAbstractTableModel(parent)
    , m_list(list)
    , m_keys(std::move(columnKeys))
    , m_titles(std::move(columnTitles))
    , m_shownRows(static_cast<int>(list.size())) {}

int DeviceTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownRows;
}

int DeviceTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_keys.size());
}

bool DeviceTableModel::isStateColumn(int column) const {
    return m_keys.value(column) == DeviceKey::State;
}

QVariant DeviceTableModel::data(const QModelIndex& index, int role) const {
    // The bound is the list itself, not m_shownRows, so a row the views still show after the list
    // shrank reads as empty.
    if (!index.isValid() || index.row() >= m_list.size() || index.column() >= m_keys.size())
        return QVariant();
    const DeviceRecord& record = m_list.at(index.row());
    if (isStateColumn(index.column())) {
        if (role != Qt::CheckStateRole)
            return QVariant();
        return DeviceWindow::isTicked(record) ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    return record.value(m_keys.at(index.column()));
}

bool DeviceTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= m_list.size() || role != Qt::CheckStateRole ||
        !isStateColumn(index.column()) || !m_setState)
        return false;
    // Returns true even when the owner refuses; the box shows the owner's value again when the
    // list is redrawn.
    m_setState(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant DeviceTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    // A missing title falls back to the column's key.
    return m_titles.value(section, m_keys.value(section));
}

Qt::ItemFlags DeviceTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isStateColumn(index.column()) && m_setState)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

int DeviceTableModel::columnOf(const QString& key) const {
    return static_cast<int>(m_keys.indexOf(key));
}

void DeviceTableModel::sync() {
    const int rows = static_cast<int>(m_list.size());
    // A new row count needs a reset, because the model cannot tell which rows were added or
    // removed. With an equal count every cell is redrawn, and an empty list emits nothing.
    if (rows != m_shownRows) {
        beginResetModel();
        m_shownRows = rows;
        endResetModel();
    } else if (rows > 0) {
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
    }
}
