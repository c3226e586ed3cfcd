#include "stores/SentItemTableModel.h"

const QStringList SentItemTableModel::ColumnKeys = {
    QStringLiteral("Number"), QStringLiteral("Message"), QStringLiteral("Date"),
    QStringLiteral("Status")};

SentItemTableModel::SentItemTableModel(const SentItemList& list, QObject* parent)
    : QAbstractTableModel(parent)
    , m_list(list)
    , m_shownRows(static_cast<int>(list.size())) {}

int SentItemTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownRows;
}

int SentItemTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(ColumnKeys.size());
}

QVariant SentItemTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_shownRows || index.row() >= m_list.size())
        return QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    const SentItem& item = m_list.at(index.row());
    switch (index.column()) {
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

QVariant SentItemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    return ColumnKeys.value(section);
}

Qt::ItemFlags SentItemTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void SentItemTableModel::reload() {
    beginResetModel();
    m_shownRows = static_cast<int>(m_list.size());
    endResetModel();
}
