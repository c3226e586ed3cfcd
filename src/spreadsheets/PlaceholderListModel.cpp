/*
 * Shows the wizard's placeholder list as a three-column table, reading each cell from the
 * controller through Get_Item_Text with the key of its column in Keys. The row count is a copy
 * taken in reload, so the view sees a new list only after the controller calls reload.
 */
#include "spreadsheets/PlaceholderListModel.h"

#include "spreadsheets/Excel_Dynamic_Msg.h"

const QStringList PlaceholderListModel::Keys = {QStringLiteral("Number"), QStringLiteral("Message"),
                                                QStringLiteral("Date")};

namespace {

const QStringList Headers = {QStringLiteral("No."), QStringLiteral("Column"),
                             QStringLiteral("Placeholder")};

} // namespace

PlaceholderListModel::PlaceholderListModel(Excel_Dynamic_Msg& controller)
    : QAbstractTableModel(&controller)
    , m_controller(controller) {}

// Counts from m_shownRows, not from the controller's list, so the row count only changes inside a
// model reset.
int PlaceholderListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownRows;
}

int PlaceholderListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(Keys.size());
}

// Columns 0, 1 and 2 read the keys Number, Message and Date, in that order.
QVariant PlaceholderListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole || index.column() >= Keys.size())
        return QVariant();
    return m_controller.Get_Item_Text(index.row(), Keys.at(index.column()));
}

QVariant PlaceholderListModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= Headers.size())
        return QVariant();
    return Headers.at(section);
}

void PlaceholderListModel::reload() {
    beginResetModel();
    m_shownRows = int(m_controller.DynSMSListData.size());
    endResetModel();
}
