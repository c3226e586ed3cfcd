// A whole sending run: 400 rows (or 16, for a quick look) spread over 8 virtual modems that answer
// each message after 500 ms, with the program's real pauses (2 s after each message, 2 s between
// starting the devices). Reports rows per minute, how close that comes to the ideal set by those
// pauses and the latency, and the CPU time the run costs the process.
// BM_SendingRunUnpaced: the same on one virtual modem that answers at once, with no pause
// between messages; reports messages per second while the device sends (from the first claim to
// the last) and over the whole run with its fixed pauses at the start and the end.
#include "ModemProfile.h"
#include "ModemSimulator.h"
#include "app/ParvelAppDelegate.h"
#include "common/Timing.h"
#include "common/UiServices.h"
#include "sending/SMS_Sending.h"
#include "sending/SendCommand.h"
#include "stores/DataFolder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <vector>

namespace {

constexpr int Devices = 8;
constexpr auto Latency = std::chrono::milliseconds(500);
constexpr double LatencySeconds = 0.5;
// Per message: three exchanges with the modem, each answered after its latency (the message
// format query, the prompt, the message itself), plus the fixed wait after each send.
constexpr int ExchangesPerMessage = 3;
constexpr double IdealSecondsPerMessage = ExchangesPerMessage * LatencySeconds + 2.0;
// The Send command checks each device with one "AT", one device after the other; each worker
// opens its device with one "AT" and prepares it with three commands (AT, AT+CSMS, AT+CMGF).
constexpr int CheckExchanges = 1;
constexpr int OpenExchanges = 1 + 3;
// The fixed waits around the run: 1 s before the sending window opens and 1 s for the rows to
// load before the first device starts; at the end 2 s before the finish watcher starts and 2 s
// in it.
constexpr double StartPausesSeconds = 1.0 + 1.0;
constexpr double FinishPausesSeconds = 2.0 + 2.0;

// The run as it would go if nothing but the fixed pauses and the modems' answer time cost
// anything: device i is ready once the checks are done, 2 s times i later plus its opening,
// and every row goes to the device that is free first.
double idealSeconds(int rows) {
    const double checked = Devices * CheckExchanges * LatencySeconds + StartPausesSeconds;
    std::vector<double> free(Devices);
    for (int i = 0; i < Devices; ++i)
        free[i] = checked + 2.0 * i + OpenExchanges * LatencySeconds;
    for (int row = 0; row < rows; ++row)
        *std::min_element(free.begin(), free.end()) += IdealSecondsPerMessage;
    return *std::max_element(free.begin(), free.end()) + FinishPausesSeconds;
}

// The user, as far as a benchmark needs one: agrees to nothing and lets the sending window run
// until the run has finished.
class UnattendedUi final : public UiServices {
public:
    void alert(const QString& text) override { m_lastAlert = text; }
    bool askYesNo(const QString&) override { return false; }
    int runModal(QObject* controller) override {
        auto* run = qobject_cast<SMS_Sending*>(controller);
        if (!run)
            return 0;
        const auto finished = [run] { return run->window().state == QStringLiteral("Finish."); };
        QEventLoop loop;
        QObject::connect(run, &SMS_Sending::changed, &loop, [&] {
            if (finished())
                loop.quit();
        });
        if (!finished())
            loop.exec();
        return 0;
    }
    QString chooseOpenFile(const QStringList&) override { return QString(); }
    QString chooseSaveFile(const QStringList&, const QString&) override { return QString(); }
    bool openWithDefaultApp(const QString&) override { return false; }
    void showWait(QObject*) override {}
    void hideWait(QObject*) override {}
    QString m_lastAlert;
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Chooses every modem for the run ("All Device" for two or more) and fills the list.
void prepareRun(ParvelAppDelegate& app, const ModemSimulator& modems, int rows) {
    const int devices = modems.count();
    for (int i = 0; i < devices; ++i) {
        const QString path = modems.path(i);
        app.deviceSelection().accept({{DeviceKey::PortDetail, path},
                                      {DeviceKey::ComPort, path.section(QLatin1Char('/'), -1)},
                                      {DeviceKey::Model, QStringLiteral("VM-900")},
                                      {DeviceKey::UseCusSmsc, QStringLiteral("N")},
                                      {DeviceKey::SmsMode, QStringLiteral("PDU Mode")},
                                      {DeviceKey::SmsCapable, QStringLiteral("Yes")}});
    }
    if (devices > 1)
        app.deviceSelection().appendAllDevice();
    app._cb_ports_ComboBox.items = app.deviceSelection().selectedDevices();
    app._cb_ports_ComboBox.selected = int(app._cb_ports_ComboBox.items.size()) - 1;
    for (int i = 0; i < rows; ++i)
        app.recipients().nsListDataObject.append(
            {QStringLiteral("+4477009%1").arg(i, 5, 10, QLatin1Char('0')),
             QStringLiteral("Reminder: your appointment is tomorrow at 10:00.")});
}

// The application over started virtual modems of the generic profile, with the real pauses and
// the unattended user.
class RunSetup {
public:
    RunSetup(int devices, std::chrono::milliseconds latency)
        : modems(
              std::vector<ModemProfile>(devices, *ModemProfile::named(QStringLiteral("generic"))),
              latency) {}
    ~RunSetup() { UiServices::install(nullptr); }

    // Skips the benchmark with the reason and gives false when the modems do not start.
    bool start(benchmark::State& state) {
        Timing::setScale(1.0);
        QString error;
        if (!modems.start(error)) {
            state.SkipWithError(qPrintable(error));
            return false;
        }
        UiServices::install(&ui);
        app.emplace(DataFolder(home.filePath(QStringLiteral("parvel"))));
        app->awakeFromNib();
        return true;
    }

    ModemSimulator modems;
    QTemporaryDir home;
    UnattendedUi ui;
    std::optional<ParvelAppDelegate> app;
};

void BM_SendingRun(benchmark::State& state) {
    const int rows = int(state.range(0));
    RunSetup setup(Devices, Latency);
    if (!setup.start(state))
        return;
    ParvelAppDelegate& app = *setup.app;
    const ModemSimulator& modems = setup.modems;
    prepareRun(app, modems, rows);

    double wall = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double cpuStart = cpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        app.sendCommand().Send_SMS_Btn();
        app.smsSending().joinThreads();
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu = cpuSeconds() - cpuStart;
    }
    int sent = 0;
    for (int i = 0; i < Devices; ++i)
        sent += static_cast<int>(modems.messages(i).size());
    const double ideal = idealSeconds(rows);
    state.counters["rows_sent"] = sent;
    state.counters["rows_per_minute"] = sent / wall * 60.0;
    state.counters["ideal_seconds"] = ideal;
    state.counters["wall_over_ideal"] = wall / ideal;
    state.counters["cpu_percent_of_wall"] = cpu / wall * 100.0;
}

BENCHMARK(BM_SendingRun)->Arg(16)->Arg(400)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SendingRunUnpaced(benchmark::State& state) {
    const int rows = int(state.range(0));
    RunSetup setup(1, std::chrono::milliseconds(0));
    if (!setup.start(state))
        return;
    ParvelAppDelegate& app = *setup.app;
    const ModemSimulator& modems = setup.modems;
    app.pauseBetweenMessages = 0;
    prepareRun(app, modems, rows);
    std::mutex mutex;
    std::chrono::steady_clock::time_point firstClaim;
    std::chrono::steady_clock::time_point lastClaim;
    app.smsSending().afterClaim = [&](const QString&, int row) {
        std::lock_guard lock(mutex);
        lastClaim = std::chrono::steady_clock::now();
        if (row == 0)
            firstClaim = lastClaim;
    };

    double wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        app.sendCommand().Send_SMS_Btn();
        app.smsSending().joinThreads();
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const int sent = static_cast<int>(modems.messages(0).size());
    const double sending = std::chrono::duration<double>(lastClaim - firstClaim).count();
    state.counters["rows_sent"] = sent;
    state.counters["messages_per_second_sending"] = sending > 0 ? (sent - 1) / sending : 0;
    state.counters["messages_per_second_whole_run"] = sent / wall;
}

BENCHMARK(BM_SendingRunUnpaced)->Arg(400)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
