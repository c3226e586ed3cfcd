#pragma once

#include <QAbstractTableModel>

class Import_Excel;

// The column list of the column import: a tick box (column "State") and the column's title
// (column "Extension") per column of the chosen sheet. Ticking goes to the controller.
class ColumnListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static const QString StateKey;
    static const QString ExtensionKey;

    explicit ColumnListModel(Import_Excel& controller);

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
    Import_Excel& m_controller;
    int m_shownRows = 0;
};
