// Loading a 100,000-line number file with duplicates skipped, half of the lines repeating
// earlier numbers: the whole command path, from the worker that reads the file to the main
// thread that admits each batch into the list.
#include "app/ParvelAppDelegate.h"
#include "common/DiagnosticLog.h"
#include "stores/DataFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Lines = 100000;

void BM_LoadTextFileSkippingDuplicates(benchmark::State& state) {
    QTemporaryDir dir;
    DiagnosticLog::instance().setPath(dir.filePath("parvel.log"));
    const QString path = dir.filePath("numbers.txt");
    {
        QByteArray bytes;
        for (int i = 0; i < Lines; ++i)
            bytes += "+44 7700 " + QByteArray::number(100000 + i % (Lines / 2)) + "\r\n";
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the number file");
            return;
        }
    }
    ParvelAppDelegate app{DataFolder(dir.filePath("share/parvel"))};
    // With duplicate checking on, a complete load should admit exactly Lines/2 numbers.
    app.recipients()._Skip_Duplicate_Chk = true;
    app.recipients().composerText = QStringLiteral("Benchmark message");

    for (auto _ : state) {
        // The list and its admission index are emptied outside the timed part, so numbers from the
        // previous iteration are not counted as duplicates.
        state.PauseTiming();
        app.recipients().nsListDataObject.clear();
        app.recipients().numberAdmission().rebuildIndex();
        state.ResumeTiming();

        app.Load_NUM_Thread(path);
        // The load returns at once; serving events here lets the main thread admit each batch
        // until loading ends.
        while (app.isLoadingNumbers())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (app.recipients().nsListDataObject.size() != Lines / 2)
        state.SkipWithError("wrong number of admitted numbers");
    state.counters["admitted"] = static_cast<double>(app.recipients().nsListDataObject.size());
}

// Real time is measured because most of the work runs on the worker thread, outside the main
// thread's CPU time.
BENCHMARK(BM_LoadTextFileSkippingDuplicates)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// A QCoreApplication must exist before the benchmarks run, because the load relies on the main
// thread's event loop.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
