#pragma once

#include "stores/SentItem.h"

#include <QAbstractTableModel>

// Shows the sent items in a table whose columns are the item keys "Number", "Message", "Date"
// and "Status". The list belongs to the sent items window; the model only reads it, so a store
// of any size costs no widget per row.
class SentItemTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static const QStringList ColumnKeys;

    explicit SentItemTableModel(const SentItemList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The list was changed (loaded, rows removed, emptied).
    void reload();

private:
    const SentItemList& m_list;
    int m_shownRows = 0;
};
