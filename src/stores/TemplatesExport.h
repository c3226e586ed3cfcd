#pragma once

#include "exports/RecordExport.h"

#include <QObject>
#include <QStringList>

class Export_Option;
class Open_Export_Log;

// The templates window's export: the format dialog, the save panel, the writing behind the
// owner's wait sheet and the open-exported-file window. A text or HTML file holds each template
// under the export's title; a spreadsheet has the title cell "Template Message" and one row per
// template.
class TemplatesExport : public QObject {
    Q_OBJECT
public:
    explicit TemplatesExport(QObject* owner);

    // The format dialog and the open-exported-file window.
    Export_Option& Export_Opt_Wnd() { return *m_formatDialog; }
    Open_Export_Log& Open_Export_Files() { return *m_openDialog; }

    // The whole export of templates; the caller has made sure there is one.
    void Export_Btn(const QStringList& templates);

    // Writes templates at path in the format; false (and logged) when the file could not be
    // written, in which case a file already at path is left as it was.
    static bool write(const QString& path, RecordExport::Format format,
                      const QStringList& templates,
                      const SpreadsheetWriter::Progress& progress = {});

private:
    static bool writeText(const QString& path, bool html, const QStringList& templates,
                          const SpreadsheetWriter::Progress& progress);

    QObject* m_owner;
    Export_Option* m_formatDialog;
    Open_Export_Log* m_openDialog;
};
