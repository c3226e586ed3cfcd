#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// Shows a list of numbers in a one-column table whose column is identified "Number". The list
// belongs to a dialog controller; the model only reads it.
class NumberListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static const QString ColumnKey;

    explicit NumberListModel(const QStringList& numbers, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The list was replaced.
    void reload();

private:
    const QStringList& m_numbers;
    int m_shownRows = 0;
};
