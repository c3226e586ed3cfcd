#pragma once

#include "spreadsheets/ColumnRow.h"

#include <QAbstractTableModel>

#include <functional>

// The column list of the spreadsheet imports: a tick box (column "State") and the column's title
// (column "Extension") per column of the chosen sheet. Ticking goes to the controller.
class ColumnListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static const QString StateKey;
    static const QString ExtensionKey;

    // rows: the controller's column list; tick: how the controller takes a tick.
    ColumnListModel(const QList<ColumnRow>& rows, std::function<void(int row, bool state)> tick,
                    QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The list was replaced.
    void reload();
    // Ticks changed in place.
    void ticksChanged();

private:
    const QList<ColumnRow>& m_rows;
    std::function<void(int, bool)> m_tick;
    int m_shownRows = 0;
};
