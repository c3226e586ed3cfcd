/*
 * Shows a controller-owned list of ColumnRow as a two-column table, with a tick and a title per
 * row. It keeps a reference instead of a copy, so the list must outlive the model. Views see the
 * row count fixed at the last reload, so the controller calls reload after replacing the list and
 * ticksChanged after changing ticks. A tick from the view goes to the tick callback and is not
 * written here.
 */
#include "spreadsheets/ColumnListModel.h"

const QString ColumnListModel::StateKey = QStringLiteral("State");
const QString ColumnListModel::ExtensionKey = QStringLiteral("Extension");

ColumnListModel::ColumnListModel(const QList<ColumnRow>& rows,
                                 std::function<void(int row, bool state)> tick, QObject* parent)
    : QAbstractTableModel(parent)
    , m_rows(rows)
    , m_tick(std::move(tick)) {}

int ColumnListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownRows;
}

int ColumnListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant ColumnListModel::data(const QModelIndex& index, int role) const {
    // Rows past the list's current size are refused, because the list can shrink before reload
    // updates the count.
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const ColumnRow& row = m_rows.at(index.row());
    if (index.column() == 0 && role == Qt::CheckStateRole)
        return row.State ? Qt::Checked : Qt::Unchecked;
    if (index.column() == 1 && role == Qt::DisplayRole)
        return row.Extension;
    return QVariant();
}

bool ColumnListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    // No dataChanged is emitted here; the change is announced only when ticksChanged is called.
    m_tick(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags ColumnListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() == 0 ? flags | Qt::ItemIsUserCheckable : flags;
}

QVariant ColumnListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    // Any section other than 0 gets the Extension title.
    return section == 0 ? QVariant(StateKey) : QVariant(ExtensionKey);
}

void ColumnListModel::reload() {
    beginResetModel();
    m_shownRows = int(m_rows.size());
    endResetModel();
}

void ColumnListModel::ticksChanged() {
    // Only column 0's check role is announced, across all shown rows. Nothing is emitted when no
    // rows are shown, since index(-1, 0) would be invalid.
    if (m_shownRows > 0)
        emit dataChanged(index(0, 0), index(m_shownRows - 1, 0), {Qt::CheckStateRole});
}
