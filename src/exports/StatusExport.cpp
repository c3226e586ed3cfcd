/*
 * Runs one status export from start to end: the filter dialog over the list's statuses, then the
 * format dialog and save panel, then the writing of the filtered rows through ExportJob, which is
 * also given the open-exported-file controller. The three dialog controllers are children of this
 * object and keep their state from one export to the next.
 */
#include "exports/StatusExport.h"

#include "common/UiServices.h"
#include "exports/ExportJob.h"
#include "exports/Export_Option.h"
#include "exports/Open_Export_Log.h"
#include "exports/Status_Export_Option.h"

StatusExport::StatusExport(QObject* owner, RecordExport::Layout layout)
    : QObject(owner)
    , m_owner(owner)
    , m_layout(std::move(layout))
    , m_filterDialog(new Status_Export_Option(this))
    , m_formatDialog(new Export_Option(this))
    , m_openDialog(new Open_Export_Log(this)) {}

QList<QStringList> StatusExport::filtered(const RecordExport::Layout& layout,
                                          const QList<QStringList>& rows, int filter) {
    const auto choice = static_cast<Status_Export_Option::Filter>(filter);
    // All returns the list as it stands; the other filters test each row's status field.
    if (choice == Status_Export_Option::All)
        return rows;
    QList<QStringList> passing;
    for (const QStringList& row : rows) {
        if (Status_Export_Option::passes(choice, row.value(layout.statusField)))
            passing << row;
    }
    return passing;
}

void StatusExport::Export_Item_Function(const QList<QStringList>& rows) {
    UiServices& ui = UiServices::instance();
    QStringList statuses;
    statuses.reserve(rows.size());
    for (const QStringList& row : rows)
        statuses << row.value(m_layout.statusField);
    m_filterDialog->setStatuses(statuses);
    // Each export starts with the filter set to All.
    m_filterDialog->setFilterChoice(Status_Export_Option::All);

    // Stops on Cancel (code 0) or when the choice is NoMatchingItem, the value a refused OK
    // leaves.
    if (ui.runModal(m_filterDialog) == 0 ||
        m_filterDialog->filterChoice() == Status_Export_Option::NoMatchingItem)
        return;
    const QString path = m_formatDialog->chooseExportPath(m_layout.fileName);
    if (path.isEmpty())
        return;
    const RecordExport::Format format = m_formatDialog->formatChoice();
    // Filtering waits until the save panel has given a path, so a cancelled panel costs no
    // filtering.
    const QList<QStringList> toWrite = filtered(m_layout, rows, m_filterDialog->filterChoice());
    // The writer gets the progress callback that ExportJob supplies and returns whether
    // RecordExport could write the file.
    ExportJob::run(m_owner, *m_openDialog, path, [&](const SpreadsheetWriter::Progress& progress) {
        return RecordExport::write(path, format, m_layout, toWrite, progress);
    });
}
