#pragma once

#include "exports/RecordExport.h"

#include <QObject>

class Export_Option;
class Open_Export_Log;
class Status_Export_Option;

// The export of a list whose records carry a sending status: the filter dialog, the format
// dialog, the save panel, the writing behind the owner's wait sheet with its progress, and the
// open-exported-file window. The owner is the window controller whose window shows the sheet.
class StatusExport : public QObject {
    Q_OBJECT
public:
    StatusExport(QObject* owner, RecordExport::Layout layout);

    // The export windows.
    Status_Export_Option& Status_Export_Opt_Wnd() { return *m_filterDialog; }
    Export_Option& Export_Opt_Wnd() { return *m_formatDialog; }
    Open_Export_Log& Open_Export_Files() { return *m_openDialog; }

    // Runs the whole export of rows (strings in the layout's field order) on the main thread;
    // the writing itself runs aside, so the windows keep painting. The caller has made sure
    // there is something to export.
    void Export_Item_Function(const QList<QStringList>& rows);

    // The rows that pass the filter, in order.
    static QList<QStringList> filtered(const RecordExport::Layout& layout,
                                       const QList<QStringList>& rows, int filter);

private:
    QObject* m_owner;
    RecordExport::Layout m_layout;
    Status_Export_Option* m_filterDialog;
    Export_Option* m_formatDialog;
    Open_Export_Log* m_openDialog;
};
