#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// Shows the templates list in a table with the one column "Message". The list belongs to the
// templates controller, which tells the model how it changed; cells are not edited in place.
class TemplateTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static const QStringList ColumnKeys;

    explicit TemplateTableModel(const QStringList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The list was changed as a whole (loaded, rows removed, emptied).
    void reload();
    // Rows were added at the end of the list.
    void rowsAppended();
    // One row's text was replaced.
    void rowChanged(int row);

private:
    const QStringList& m_list;
    int m_shownRows = 0;
};
