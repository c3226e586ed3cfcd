#pragma once

#include "exports/RecordExport.h"
#include "sending/SendingRow.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <optional>

class CommandLine;

// `run --report FILE [--report-filter all|sent|unsent]`: the sending window's status export of
// the run, in the format of FILE's extension (txt, html or xlsx).
class StatusReport {
public:
    StatusReport();

    QList<QCommandLineOption> options() const { return {m_report, m_filter}; }
    // After the command line was parsed: the exit code when the options are wrong.
    std::optional<int> take(const CommandLine& line);

    // Writes the report of a finished run when one was asked for; false when it could not be
    // written.
    bool write(const QList<SendingRow>& rows) const;

private:
    QCommandLineOption m_report;
    QCommandLineOption m_filter;
    QString m_path;
    RecordExport::Format m_format = RecordExport::Format::Text;
    int m_filterChoice = 0;
};
