#pragma once

#include <QAbstractTableModel>

class Excel_Dynamic_Msg;

// The placeholder list of the spreadsheet wizard: per column of the first ten, its number
// (column "Number"), its title (column "Message") and its placeholder (column "Date").
class PlaceholderListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static const QStringList Keys;

    explicit PlaceholderListModel(Excel_Dynamic_Msg& controller);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The list was replaced.
    void reload();

private:
    Excel_Dynamic_Msg& m_controller;
    int m_shownRows = 0;
};
