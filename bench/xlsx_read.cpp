// Reading a 50,000-row, 5-column sheet of shared strings and numbers: from opening the file to
// every row in memory. The memory counter is what the read needs at its peak beyond the rows
// it keeps (the package's parts, the parser, the shared strings while they are built).
//
// Importing a column of a 100,000-row sheet into the main window's list through the column
// import window: the longest time the main thread (the windows) went without serving events.
//
// A personalised import of a 50,000-row sheet through the spreadsheet wizard, a template with
// two placeholders: the time from Finish to the filled list, and the same pauses of the windows.
#include "app/ParvelAppDelegate.h"
#include "app/RecipientImportReceiver.h"
#include "app/ui/MainWindow.h"
#include "common/DiagnosticLog.h"
#include "common/UiServices.h"
#include "spreadsheets/Excel_Dynamic_Msg.h"
#include "spreadsheets/Import_Excel.h"
#include "spreadsheets/WorkbookReader.h"
#include "stores/DataFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <ctime>
#include <malloc.h>
#include <minizip/zip.h>

namespace {

constexpr int Rows = 50000;
constexpr int ImportRows = 100000;
const QByteArray MainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray Relationships = "http://schemas.openxmlformats.org/package/2006/relationships";
const QByteArray OfficeRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Name, Mobile and City are shared strings (names and mobiles unique, cities repeating);
// Amount and Count are numbers.
QList<QPair<QByteArray, QByteArray>> workbookParts(int rowCount) {
    static const QByteArrayList Cities = {"London", "Paris", "Москва", "東京", "Lagos"};
    QByteArray strings;
    QByteArray rows;
    int count = 0;
    auto shared = [&](const QByteArray& text) {
        strings += "<si><t>" + text + "</t></si>";
        return count++;
    };
    for (const QByteArray& city : Cities)
        shared(city);
    rows += "<row r=\"1\">";
    const QByteArrayList titles = {"Name", "Mobile", "City", "Amount", "Count"};
    for (int c = 0; c < titles.size(); ++c)
        rows += "<c r=\"" + QByteArray(1, char('A' + c)) + "1\" t=\"s\"><v>" +
                QByteArray::number(shared(titles[c])) + "</v></c>";
    rows += "</row>";
    for (int r = 2; r <= rowCount; ++r) {
        const QByteArray n = QByteArray::number(r);
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>" +
                QByteArray::number(shared("Customer " + n)) + "</v></c><c r=\"B" + n +
                "\" t=\"s\"><v>" +
                QByteArray::number(shared("+4477009" + n.rightJustified(5, '0'))) +
                "</v></c><c r=\"C" + n + "\" t=\"s\"><v>" + QByteArray::number(r % Cities.size()) +
                "</v></c><c r=\"D" + n + "\"><v>" + QByteArray::number(r * 1.25) +
                "</v></c><c r=\"E" + n + "\"><v>" + QByteArray::number(r % 97) + "</v></c></row>";
    }
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    return {
        {"_rels/.rels", declaration + "<Relationships xmlns=\"" + Relationships +
                            "\"><Relationship Id=\"rId1\" Type=\"" + OfficeRelationships +
                            "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", declaration + "<workbook xmlns=\"" + MainNamespace + "\" xmlns:r=\"" +
                                OfficeRelationships +
                                "\"><sheets><sheet name=\"Contacts\" sheetId=\"1\" "
                                "r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         declaration + "<Relationships xmlns=\"" + Relationships +
             "\"><Relationship Id=\"rId1\" Type=\"" + OfficeRelationships +
             "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship " +
             "Id=\"rId2\" Type=\"" + OfficeRelationships +
             "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
        {"xl/sharedStrings.xml",
         declaration + "<sst xmlns=\"" + MainNamespace + "\">" + strings + "</sst>"},
        {"xl/worksheets/sheet1.xml", declaration + "<worksheet xmlns=\"" + MainNamespace +
                                         "\"><dimension ref=\"A1:E" + QByteArray::number(rowCount) +
                                         "\"/><sheetData>" + rows + "</sheetData></worksheet>"},
    };
}

bool writeWorkbook(const QString& path, int rowCount) {
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const auto& [name, data] : workbookParts(rowCount)) {
        zip_fileinfo info{};
        ok = ok &&
             zipOpenNewFileInZip64(zip, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                   Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0) == ZIP_OK &&
             zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) == ZIP_OK &&
             zipCloseFileInZip(zip) == ZIP_OK;
    }
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// Writes a workbook of rowCount rows in dir, with the diagnostic log beside it; "" (the benchmark
// skipped) when it cannot be written.
QString preparedWorkbook(benchmark::State& state, const QTemporaryDir& dir, const QString& name,
                         int rowCount) {
    DiagnosticLog::instance().setPath(dir.filePath("parvel.log"));
    const QString path = dir.filePath(name);
    if (writeWorkbook(path, rowCount))
        return path;
    state.SkipWithError("cannot write the workbook");
    return QString();
}

// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM").
qint64 statusKilobytes(const QByteArray& key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

qint64 mainThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Starts a new peak for VmHWM.
void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

void BM_ReadFiftyThousandRows(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = preparedWorkbook(state, dir, "contacts.xlsx", Rows);
    if (path.isEmpty())
        return;
    bool first = true;
    qint64 openNanoseconds = 0;
    for (auto _ : state) {
        malloc_trim(0); // what earlier steps freed must not count for the rows
        const qint64 before = statusKilobytes("VmRSS");
        resetPeak();
        QElapsedTimer opening;
        opening.start();
        WorkbookReader reader;
        std::optional<SheetTable> table;
        if (reader.ReadWorkbook(path)) {
            openNanoseconds += opening.nsecsElapsed();
            table = reader.ReadData(0);
        }
        if (!table || table->rows.size() != Rows || table->width != 5) {
            state.SkipWithError("the sheet was not read whole");
            return;
        }
        // Memory is measured on the first read only: later ones reuse what it freed.
        if (first) {
            const qint64 peak = statusKilobytes("VmHWM");
            const qint64 kept = statusKilobytes("VmRSS");
            state.counters["rows_MB"] = double(kept - before) / 1024.0;
            state.counters["peak_beyond_rows_MB"] = double(peak - kept) / 1024.0;
            first = false;
        }
    }
    // Opening: the package's directory, the workbook, its relationships and shared strings.
    state.counters["open_ms"] = double(openNanoseconds) / 1e6 / double(state.iterations());
}

BENCHMARK(BM_ReadFiftyThousandRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// A tick every 5 ms on the main thread; the longest gap between two is the longest the windows
// could not repaint or answer. On a busy machine a gap also holds the time the main thread
// waited for a processor, so the main thread's own processor time within each gap is measured
// too: that is the work that kept it away from the windows.
class WindowPauses {
public:
    WindowPauses() {
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            const qint64 cpu = mainThreadCpuMilliseconds();
            m_longestPause = std::max(m_longestPause, now - m_lastTick);
            m_longestWork = std::max(m_longestWork, cpu - m_lastCpu);
            m_lastTick = now;
            m_lastCpu = cpu;
        });
    }
    void start() {
        m_clock.start();
        m_lastTick = 0;
        m_lastCpu = mainThreadCpuMilliseconds();
        m_ticker.start(5);
    }
    void stop() { m_ticker.stop(); }
    void report(benchmark::State& state) const {
        state.counters["longest_pause_ms"] = double(m_longestPause);
        state.counters["longest_main_thread_work_ms"] = double(m_longestWork);
    }

private:
    QTimer m_ticker;
    QElapsedTimer m_clock;
    qint64 m_lastTick = 0;
    qint64 m_lastCpu = 0;
    qint64 m_longestPause = 0;
    qint64 m_longestWork = 0;
};

// A user who answers every question Yes, cancels every panel and counts the alerts; each
// benchmark plays its own window.
class BenchUser : public UiServices {
public:
    void alert(const QString&) override { ++alerts; }
    bool askYesNo(const QString&) override { return true; }
    QString chooseOpenFile(const QStringList&) override { return QString(); }
    QString chooseSaveFile(const QStringList&, const QString&) override { return QString(); }
    bool openWithDefaultApp(const QString&) override { return false; }
    void showWait(QObject*) override {}
    void hideWait(QObject*) override {}

    int alerts = 0;
};

// The user of the column import: ticks the Mobile column and presses OK.
class ImportingUser final : public BenchUser {
public:
    int runModal(QObject* controller) override {
        auto* window = qobject_cast<Import_Excel*>(controller);
        if (!window)
            return 0;
        window->setColumnState(1, true);
        window->OKPressed();
        return window->resultCode();
    }
};

void BM_ImportHundredThousandRowsIntoTheMainWindow(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = preparedWorkbook(state, dir, "customers.xlsx", ImportRows);
    if (path.isEmpty())
        return;
    ImportingUser user;
    UiServices::install(&user);
    ParvelAppDelegate app{DataFolder(dir.filePath("share/parvel"))};
    MainWindow window(&app);
    window.show();
    app.textDidChange(QStringLiteral("Your statement is ready."));

    WindowPauses pauses;
    for (auto _ : state) {
        state.PauseTiming();
        app.recipients().nsListDataObject.clear();
        app.recipients().numberAdmission().rebuildIndex();
        app.notifyChanged();
        state.ResumeTiming();

        pauses.start();
        RecipientImportReceiver receiver(app.recipients());
        app.importExcel().Open_excel_Wnd(path, Import_Excel::RecipientsMode, receiver);
        pauses.stop();
    }
    UiServices::install(nullptr);
    if (app.recipients().nsListDataObject.size() != ImportRows - 1 || user.alerts != 0)
        state.SkipWithError("the numbers were not imported");
    state.counters["imported"] = double(app.recipients().nsListDataObject.size());
    pauses.report(state);
}

BENCHMARK(BM_ImportHundredThousandRowsIntoTheMainWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The user of the spreadsheet wizard: personalised messages from the Mobile column, a template
// with the Name and the Amount; Finish is timed (with the pauses of the windows meanwhile).
class PersonalisingUser final : public BenchUser {
public:
    PersonalisingUser(const QString& path, WindowPauses& pauses)
        : m_path(path)
        , m_pauses(pauses) {}
    int runModal(QObject* controller) override {
        auto* wizard = qobject_cast<Excel_Dynamic_Msg*>(controller);
        if (!wizard)
            return 0;
        wizard->Radio_Dyn_SMS_Pressed();
        wizard->OKPressed();
        wizard->fileChosen(m_path);
        wizard->setColumnState(1, true);
        wizard->OKPressed();
        wizard->setTemplateText(QStringLiteral("Dear <COL-1>, your balance is <COL-4>."));
        QElapsedTimer finish;
        finish.start();
        m_pauses.start();
        wizard->OKPressed();
        m_pauses.stop();
        finishSeconds = double(finish.nsecsElapsed()) / 1e9;
        return wizard->resultCode();
    }

    double finishSeconds = 0;

private:
    QString m_path;
    WindowPauses& m_pauses;
};

void BM_PersonaliseFiftyThousandRowsFromFinish(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = preparedWorkbook(state, dir, "contacts.xlsx", Rows);
    if (path.isEmpty())
        return;
    WindowPauses pauses;
    PersonalisingUser user(path, pauses);
    UiServices::install(&user);
    ParvelAppDelegate app{DataFolder(dir.filePath("share/parvel"))};
    MainWindow window(&app);
    window.show();
    for (auto _ : state) {
        app.recipients().removeAllEntries();
        app.Excel_Msg_Load_Btn();
        state.SetIterationTime(user.finishSeconds);
    }
    UiServices::install(nullptr);
    const RecipientList& list = app.recipients().nsListDataObject;
    if (list.size() != Rows - 1 || user.alerts != 0 ||
        list.last().Message != QStringLiteral("Dear Customer %1, your balance is %2.")
                                   .arg(Rows)
                                   .arg(QString::number(Rows * 1.25)))
        state.SkipWithError("the personalised messages were not imported");
    state.counters["imported"] = double(list.size());
    pauses.report(state);
}

BENCHMARK(BM_PersonaliseFiftyThousandRowsFromFinish)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
