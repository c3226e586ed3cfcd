/*
 * Keeps one row of counters per device port for a Qt table view. rowOf creates a row the first
 * time a port is named, recordResult counts it up and deviceStarted restarts its clock, and every
 * change is announced with dataChanged so attached views repaint. The per-minute rate is computed
 * when it is read, from the row's elapsed clock, so refreshRates only signals the rate column and
 * changes no data. FailingRole lets a view mark a row whose failures reach or pass its successes.
 */
#include "sending/DeviceFiguresModel.h"

#include "modem/SmsSubmission.h"
#include "sending/SendingRow.h"

#include <algorithm>

namespace {

// headerData indexes this list by section; QStringList::value gives an empty string for a section
// past the four names.
const QStringList Headers = {QStringLiteral("Device"), QStringLiteral("Sent"),
                             QStringLiteral("Failed"), QStringLiteral("Per minute")};
// Below a few seconds the rate says more about chance than about the device.
constexpr qint64 ShortestRateSpanMs = 1000;

} // namespace

DeviceFiguresModel::DeviceFiguresModel(QObject* parent)
    : QAbstractTableModel(parent) {}

// A model reset rather than row removals, so views rebuild from the empty list in one step.
void DeviceFiguresModel::clear() {
    beginResetModel();
    m_figures.clear();
    endResetModel();
}

// Linear search by port. An unknown port gets a new row at the end, so existing rows never shift
// and row numbers stay stable until clear.
int DeviceFiguresModel::rowOf(const QString& port) {
    for (int i = 0; i < m_figures.size(); ++i) {
        if (m_figures.at(i).port == port)
            return i;
    }
    const int row = int(m_figures.size());
    beginInsertRows(QModelIndex(), row, row);
    Figures figures;
    figures.port = port;
    // Started here as well, so a result recorded before deviceStarted still has a running clock;
    // deviceStarted restarts it.
    figures.clock.start();
    m_figures.append(figures);
    endInsertRows();
    return row;
}

void DeviceFiguresModel::deviceStarted(const QString& port) {
    const int row = rowOf(port);
    // The rate of a device that starts after its row already existed is measured from this start.
    m_figures[row].clock.restart();
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void DeviceFiguresModel::recordResult(const QString& port, const QString& status) {
    // Excluded, skipped and stopped rows never reached a device, and an empty port or status names
    // no device; such calls neither count nor create a row.
    if (port.isEmpty() || status.isEmpty() || status == SendingText::Excluded ||
        status == SendingText::Skipped || status == SendingText::StoppedStatus)
        return;
    const int row = rowOf(port);
    // Any status other than the sent text counts as a failure, whatever its wording.
    if (status == SmsSubmission::SentStatus)
        ++m_figures[row].sent;
    else
        ++m_figures[row].failed;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void DeviceFiguresModel::refreshRates() {
    // Only the rate column of every row changes. The guard is needed because index(rowCount() - 1)
    // is not valid on an empty list.
    if (!m_figures.isEmpty())
        emit dataChanged(index(0, RateColumn), index(rowCount() - 1, RateColumn));
}

double DeviceFiguresModel::ratePerMinute(int row) const {
    const Figures& f = m_figures.at(row);
    // Example: 3 messages after 400 ms use the 1000 ms floor, giving 3 * 60000 / 1000 = 180 per
    // minute instead of 450; 30 messages in 90 s give 20.0.
    const qint64 span = std::max(f.clock.elapsed(), ShortestRateSpanMs);
    return (f.sent + f.failed) * 60000.0 / double(span);
}

bool DeviceFiguresModel::isFailing(int row) const {
    const Figures& f = m_figures.at(row);
    // Example: 2 failed and 2 sent is failing, 1 failed and 3 sent is not, and 0 and 0 is not, so
    // a device that has done nothing yet is never flagged.
    return f.failed > 0 && f.failed >= f.sent;
}

int DeviceFiguresModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_figures.size());
}

int DeviceFiguresModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DeviceFiguresModel::data(const QModelIndex& index, int role) const {
    // Rejects indexes that are left over after a clear.
    if (!index.isValid() || index.row() >= m_figures.size())
        return QVariant();
    const Figures& f = m_figures.at(index.row());
    if (role == FailingRole)
        return isFailing(index.row());
    // Every column but the device name is aligned right.
    if (role == Qt::TextAlignmentRole && index.column() != DeviceColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case DeviceColumn:
        return f.port;
    case SentColumn:
        return f.sent;
    case FailedColumn:
        return f.failed;
    case RateColumn:
        // Shown as text with one decimal, such as 20.0.
        return QString::number(ratePerMinute(index.row()), 'f', 1);
    default:
        return QVariant();
    }
}

QVariant DeviceFiguresModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    return Headers.value(section);
}
