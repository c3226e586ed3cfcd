/*
 * Runs the templates export and writes the file. Export_Btn asks the format dialog for a path,
 * reads the chosen format, and hands ExportJob::run the owner, the open-exported-file dialog, the
 * path and a writing callback. write sends the Spreadsheet format to a single-column writer and
 * every other format to writeText. writeText builds one entry per template, in HTML or plain text.
 */
#include "stores/TemplatesExport.h"

#include "exports/ExportJob.h"
#include "exports/Export_Option.h"
#include "exports/Open_Export_Log.h"

namespace {
// The HTML export's name and the name the save panel suggests.
const QString Name = QStringLiteral("Templates");
} // namespace

TemplatesExport::TemplatesExport(QObject* owner)
    : QObject(owner)
    , m_owner(owner)
    , m_formatDialog(new Export_Option(this))
    , m_openDialog(new Open_Export_Log(this)) {}

void TemplatesExport::Export_Btn(const QStringList& templates) {
    // An empty path means no file was chosen; the format is not read and nothing is written.
    const QString path = m_formatDialog->chooseExportPath(Name);
    if (path.isEmpty())
        return;
    const RecordExport::Format format = m_formatDialog->formatChoice();
    // The callback captures path, format and templates by reference, so they must still be alive
    // whenever ExportJob::run invokes it.
    ExportJob::run(m_owner, *m_openDialog, path, [&](const SpreadsheetWriter::Progress& progress) {
        return write(path, format, templates, progress);
    });
}

bool TemplatesExport::write(const QString& path, RecordExport::Format format,
                            const QStringList& templates,
                            const SpreadsheetWriter::Progress& progress) {
    // Every non-spreadsheet format goes to writeText with html true only for Html, so any other
    // text format gets the plain header and entries.
    if (format != RecordExport::Format::Spreadsheet)
        return writeText(path, format == RecordExport::Format::Html, templates, progress);
    return RecordExport::writeColumn(path, QStringLiteral("Template Message"), templates, progress);
}

bool TemplatesExport::writeText(const QString& path, bool html, const QStringList& templates,
                                const SpreadsheetWriter::Progress& progress) {
    const QString header = html ? RecordExport::htmlHeader(Name)
                                : RecordExport::textHeader(QStringLiteral("[ Parvel - Templates]"));
    // writeEntries gets the count and a callback that builds entry i, so the entries follow the
    // list order.
    return RecordExport::writeEntries(
        path, header, templates.size(),
        [&](qsizetype i) {
            const QString& text = templates.at(i);
            if (html)
                return RecordExport::htmlEntry(
                    QStringLiteral("<table><tr><td width=1></td><td></td><td>%1</td></table>")
                        .arg(RecordExport::htmlMessage(text)));
            // A template with inner line feeds keeps them; only the separator line marks where one
            // entry ends.
            return text + QLatin1Char('\n') + RecordExport::SeparatorLine + QLatin1Char('\n');
        },
        progress);
}
