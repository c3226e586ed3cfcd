#pragma once

#include "common/SharedTypes.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

// Shows a device list in a table whose columns are record keys. The "State" column is a check
// box; ticking it goes to the owner of the list (which may refuse), never straight into the
// list. Rows are read from the owner's list, which the model never changes itself.
class DeviceTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // Receives a tick or untick of row; the owner stores it or refuses it.
    using StateSetter = std::function<void(int row, bool on)>;

    DeviceTableModel(const QList<DeviceRecord>& list, QStringList columnKeys,
                     QStringList columnTitles, QObject* parent = nullptr);

    // Without a setter the check boxes are shown but cannot be changed.
    void setStateSetter(StateSetter setter) { m_setState = std::move(setter); }
    const QStringList& columnKeys() const { return m_keys; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Catches up with the list: a new row count resets the model, otherwise rows are redrawn.
    void sync();
    // The column that shows the record's key, -1 when none does.
    int columnOf(const QString& key) const;

private:
    bool isStateColumn(int column) const;

    const QList<DeviceRecord>& m_list;
    QStringList m_keys;
    QStringList m_titles;
    StateSetter m_setState;
    int m_shownRows = 0;
};
