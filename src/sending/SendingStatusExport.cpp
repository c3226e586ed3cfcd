/*
 * Turns a run's rows into the four-column table that the status export writes. This happens either
 * through the Export button's dialogs or directly to a path for a report. Both paths build the
 * same layout, so the columns and the status column agree between them.
 */
#include "sending/SendingStatusExport.h"

#include "common/StringHelpers.h"
#include "exports/StatusExport.h"

const QString SendingStatusExport::EmptyListText = QStringLiteral("Sent items list is empty.");

SendingStatusExport::SendingStatusExport(QObject* owner)
    : QObject(owner)
    , m_export(new StatusExport(owner, layout())) {}

RecordExport::Layout SendingStatusExport::layout() {
    RecordExport::Layout layout;
    layout.textTitle = QStringLiteral("[ Parvel - Sent Items]");
    layout.htmlName = QStringLiteral("Sent Items");
    layout.fileName = QStringLiteral("Sending Status");
    const QString two = QStringLiteral("\t\t");
    const QString one = QStringLiteral("\t");
    // The field order must match the order of the columns that table() builds for each row.
    layout.fields = {{QStringLiteral("Number"), two, 60, false},
                     {QStringLiteral("Message"), two, 60, true},
                     {QStringLiteral("Current Status"), one, 100, false},
                     {QStringLiteral("Sent Status"), one, 100, false}};
    // statusField points at Sent Status, which table() fills from the row's Status.
    layout.statusField = 3;
    return layout;
}

QList<QStringList> SendingStatusExport::table(const QList<SendingRow>& rows) {
    QList<QStringList> table;
    table.reserve(rows.size());
    for (const SendingRow& row : rows)
        table << QStringList{row.Number, row.Message, row.CurrentStatus, row.Status};
    return table;
}

bool SendingStatusExport::Export_Item_Function(const QList<SendingRow>& rows) {
    // An empty run shows the alert and writes nothing.
    if (rows.isEmpty()) {
        Show_Alert(EmptyListText);
        return false;
    }
    m_export->Export_Item_Function(table(rows));
    return true;
}

bool SendingStatusExport::writeReport(const QString& path, RecordExport::Format format, int filter,
                                      const QList<SendingRow>& rows) {
    const RecordExport::Layout shape = layout();
    // No dialog is shown: the rows are filtered by filter and written straight to path, and the
    // result of RecordExport::write is passed back.
    return RecordExport::write(path, format, shape,
                               StatusExport::filtered(shape, table(rows), filter));
}
