#pragma once

#include <QAbstractTableModel>

class SendingRowList;

// Shows a run's rows; each column is a row key. Lives on the main thread: the run tells it about
// changed rows there (rowChanged) and about a rebuilt list (reload).
class SendingTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SendingTableModel(const SendingRowList& rows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void reload();
    void rowChanged(int row);

private:
    const SendingRowList& m_rows;
    int m_shownRows = 0;
};
