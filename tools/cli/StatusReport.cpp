/*
 * Holds the --report and --report-filter options of `run`. take validates them after parsing and
 * remembers the path, the format and the filter. write runs after the run, checks that some row
 * passes the filter and hands the rows to SendingStatusExport. An empty m_path means no report was
 * asked for, so write then does nothing and succeeds.
 */
#include "StatusReport.h"

#include "CommandLine.h"
#include "Terminal.h"
#include "exports/ExportJob.h"
#include "exports/Status_Export_Option.h"
#include "sending/SendingStatusExport.h"

#include <QFileInfo>

#include <algorithm>

// The filter defaults to "all", so take's value() gives "all" whenever --report-filter is absent.
StatusReport::StatusReport()
    : m_report(QStringLiteral("report"),
               QStringLiteral("After the run, write its status as the sending window's Export "
                              "does; the format follows FILE's extension: .txt, .html or "
                              ".xlsx."),
               QStringLiteral("FILE"))
    , m_filter(QStringLiteral("report-filter"),
               QStringLiteral("Which rows the report holds: all (default), sent or unsent."),
               QStringLiteral("all|sent|unsent"), QStringLiteral("all")) {}

std::optional<int> StatusReport::take(const CommandLine& line) {
    if (!line.isSet(m_report)) {
        // A filter without a report would be silently ignored, so it is refused as a usage error.
        if (line.isSet(m_filter))
            return line.usageError(QStringLiteral("--report-filter goes with --report"));
        return std::nullopt;
    }
    m_path = line.value(m_report);
    // The format comes from the extension alone; for example "out.pdf" gives nullopt and a usage
    // error.
    const std::optional<RecordExport::Format> format = RecordExport::formatOfPath(m_path);
    if (!format)
        return line.usageError(
            QStringLiteral("the --report file must end in .txt, .html or .xlsx"));
    m_format = *format;
    // Only the folder must exist; the report file itself need not exist yet.
    if (!QFileInfo(QFileInfo(m_path).absolutePath()).isDir())
        return line.usageError(
            QStringLiteral("the folder of the --report file %1 does not exist").arg(m_path));
    const QString filter = line.value(m_filter);
    // The choice is kept as an int and cast back to Status_Export_Option::Filter in write.
    if (filter == QLatin1String("all"))
        m_filterChoice = Status_Export_Option::All;
    else if (filter == QLatin1String("sent"))
        m_filterChoice = Status_Export_Option::Sent;
    else if (filter == QLatin1String("unsent"))
        m_filterChoice = Status_Export_Option::NotSent;
    else
        return line.usageError(QStringLiteral("--report-filter must be all, sent or unsent"));
    return std::nullopt;
}

bool StatusReport::write(const QList<SendingRow>& rows) const {
    if (m_path.isEmpty())
        return true;
    const auto filter = static_cast<Status_Export_Option::Filter>(m_filterChoice);
    // Checks the rows up front so an export with nothing in it is skipped with the window's own
    // message rather than written empty.
    const bool anyPasses = std::any_of(rows.cbegin(), rows.cend(), [filter](const SendingRow& row) {
        return Status_Export_Option::passes(filter, row.Status);
    });
    if (!anyPasses) {
        // The window refuses such an export the same way; there is nothing to write.
        Terminal::note(QStringLiteral("--report: %1 %2 was not written.")
                           .arg(Status_Export_Option::NoItemText, m_path));
        // Having nothing to write still counts as success; only a failed write returns false.
        return true;
    }
    if (!SendingStatusExport::writeReport(m_path, m_format, m_filterChoice, rows)) {
        Terminal::note(QStringLiteral("--report: %1 (%2)").arg(ExportJob::FileErrorText, m_path));
        return false;
    }
    Terminal::note(QStringLiteral("status report written to %1").arg(m_path));
    return true;
}
