#pragma once

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QList>
#include <QString>

// Each device's figures during a sending run: messages sent, messages failed and the pace per
// minute since the device started, so a phone that fails every message stands out at once.
// Lives on the main thread; the run tells it about each device's start and each row's result.
class DeviceFiguresModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { DeviceColumn, SentColumn, FailedColumn, RateColumn, ColumnCount };
    // data() for this role: true on the row of a device that fails most of its messages.
    static constexpr int FailingRole = Qt::UserRole + 1;

    struct Figures {
        QString port;
        int sent = 0;
        int failed = 0;
        QElapsedTimer clock;
    };

    explicit DeviceFiguresModel(QObject* parent = nullptr);

    void clear();
    void deviceStarted(const QString& port);
    // A row's result from port; rows left out or stopped count for no device.
    void recordResult(const QString& port, const QString& status);
    // Redraws the rates, which change with time alone.
    void refreshRates();

    const QList<Figures>& figures() const { return m_figures; }
    // Messages (sent or failed) per minute since the device started.
    double ratePerMinute(int row) const;
    // Most of what the device did failed.
    bool isFailing(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    int rowOf(const QString& port);

    QList<Figures> m_figures;
};
