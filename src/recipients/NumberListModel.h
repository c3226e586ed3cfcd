#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// Shows a list of texts in a one-column table whose column is identified by columnKey ("Number"
// unless given). The list belongs to a dialog controller; the model only reads it.
class NumberListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static const QString ColumnKey;

    explicit NumberListModel(const QStringList& numbers, QObject* parent = nullptr);
    NumberListModel(const QStringList& values, const QString& columnKey, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The list was replaced.
    void reload();

private:
    const QStringList& m_numbers;
    QString m_columnKey;
    int m_shownRows = 0;
};
