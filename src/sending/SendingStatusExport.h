#pragma once

#include "exports/RecordExport.h"
#include "sending/SendingRow.h"

#include <QList>
#include <QObject>

class StatusExport;

// The export of a finished run's rows: number, message, current status and sent status, all of
// them or only the sent or the unsent ones, as text, HTML or a spreadsheet.
class SendingStatusExport : public QObject {
    Q_OBJECT
public:
    static const QString EmptyListText;

    explicit SendingStatusExport(QObject* owner);

    StatusExport& dialogs() { return *m_export; }

    // The Export button: the dialogs, the save panel and the writing. False when there was no
    // row to export ("Sent items list is empty.").
    bool Export_Item_Function(const QList<SendingRow>& rows);

    // Writes the rows that pass filter (Status_Export_Option's choice) at path as the Export
    // button does; for the command line's report.
    static bool writeReport(const QString& path, RecordExport::Format format, int filter,
                            const QList<SendingRow>& rows);

    static RecordExport::Layout layout();
    static QList<QStringList> table(const QList<SendingRow>& rows);

private:
    StatusExport* m_export;
};
