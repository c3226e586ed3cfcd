#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// A table over a list that another object owns and changes: one row per item, one column per
// key, headed by its key, the rows numbered from 1. The model only reads the list, so a list of
// any size costs no widget per row; the owner tells it how the list changed. Cells are not
// editable: items change through the owner's commands.
class ListTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The list was changed as a whole (loaded, rows removed, emptied).
    void reload();
    // Catches up with the list: rows appended at its end are inserted, a shorter list is
    // reloaded, and rows changed in place are redrawn.
    void sync();
    // One row was changed in place.
    void rowChanged(int row);

protected:
    ListTableModel(const QStringList& columnKeys, qsizetype rows, QObject* parent);

    // How many items the list holds now.
    virtual qsizetype listSize() const = 0;
    // The display text (or the tool tip, by role) of a cell of an item of the list.
    virtual QVariant cell(int row, int column, int role) const = 0;

private:
    QStringList m_columnKeys;
    int m_shownRows = 0;
};
