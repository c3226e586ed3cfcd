// Writing a finished run's status as a spreadsheet: 50,000 rows of number, message, current
// status and sent status. Reports the time per workbook and how far the process's peak memory
// rose above the table while writing ("peak_MB_beyond_table").
#include "common/DiagnosticLog.h"
#include "spreadsheets/SpreadsheetWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 50000;

// The process's peak resident memory in kB, from /proc/self/status.
qint64 peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts a new peak at the present resident memory.
void resetPeak() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

SpreadsheetWriter::Table statusTable() {
    SpreadsheetWriter::Table table;
    table.reserve(Rows + 1);
    table << QStringList{"Number", "Message", "Current Status", "Sent Status"};
    const QString message = QStringLiteral(
        "Dear customer, your appointment is confirmed for Monday at 10:00. Reply STOP to opt out.");
    for (int i = 0; i < Rows; ++i) {
        table << QStringList{QStringLiteral("+4477009%1").arg(i, 5, 10, QLatin1Char('0')), message,
                             QStringLiteral("Done (/dev/ttyUSB%1)").arg(i % 4),
                             i % 10 == 0 ? QStringLiteral("Error : +CMS ERROR: 500.")
                                         : QStringLiteral("Message sent successfully.")};
    }
    return table;
}

void BM_WriteStatusWorkbook(benchmark::State& state) {
    QTemporaryDir dir;
    DiagnosticLog::instance().setPath(dir.filePath("parvel.log"));
    const SpreadsheetWriter::Table table = statusTable();
    const QString path = dir.filePath("status.xlsx");
    qint64 worstRiseKb = 0;
    for (auto _ : state) {
        resetPeak();
        const qint64 before = peakResidentKb();
        if (!SpreadsheetWriter::WriteWorkbook(path, table)) {
            state.SkipWithError("the workbook was not written");
            return;
        }
        worstRiseKb = std::max(worstRiseKb, peakResidentKb() - before);
    }
    state.counters["peak_MB_beyond_table"] = static_cast<double>(worstRiseKb) / 1024.0;
    state.counters["file_MB"] = static_cast<double>(QFile(path).size()) / (1024.0 * 1024.0);
}

BENCHMARK(BM_WriteStatusWorkbook)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
