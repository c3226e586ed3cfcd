#pragma once

#include "common/SharedTypes.h"

#include <QAbstractTableModel>

// Shows a recipient list in a table whose columns are the entry keys "Number" and "Message".
// The list belongs to Recipients; the model only reads it. Cells are not editable: entries
// change through the list-editing commands.
class RecipientTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static const QStringList ColumnKeys;

    explicit RecipientTableModel(const RecipientList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The list was changed as a whole (loaded, cleared, edited).
    void reload();
    // Catches up with the list: rows appended at its end are inserted, a shorter list is
    // reloaded, and rows changed in place are redrawn.
    void sync();

private:
    const RecipientList& m_list;
    int m_shownRows = 0;
};
