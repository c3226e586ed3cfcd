// A whole sending run: 400 rows spread over 8 virtual modems that answer each message after
// 500 ms, with the program's real pauses (2 s after each message, 2 s between starting the
// devices). Reports rows per minute, how close that comes to the ideal set by those pauses and
// the latency, and the CPU time the run costs the process.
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

#include <chrono>

namespace {

constexpr int Devices = 8;
constexpr int Rows = 400;
constexpr auto Latency = std::chrono::milliseconds(500);
// Per message: three exchanges with the modem, each answered after its latency (the message
// format query, the prompt, the message itself), plus the fixed wait after each send.
constexpr double IdealSecondsPerMessage = 3 * 0.5 + 2.0;
// The devices start two seconds apart.
constexpr double StartSpreadSeconds = 2.0 * (Devices - 1);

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

void BM_SendingRun(benchmark::State& state) {
    Timing::setScale(1.0);
    std::vector<ModemProfile> profiles(Devices, *ModemProfile::named(QStringLiteral("generic")));
    ModemSimulator modems(profiles, Latency);
    QString error;
    if (!modems.start(error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    QTemporaryDir home;
    UnattendedUi ui;
    UiServices::install(&ui);
    ParvelAppDelegate app{DataFolder(home.filePath(QStringLiteral("parvel")))};
    app.awakeFromNib();
    for (int i = 0; i < Devices; ++i) {
        const QString path = modems.path(i);
        app.deviceSelection().accept({{DeviceKey::PortDetail, path},
                                      {DeviceKey::ComPort, path.section(QLatin1Char('/'), -1)},
                                      {DeviceKey::Model, QStringLiteral("VM-900")},
                                      {DeviceKey::UseCusSmsc, QStringLiteral("N")},
                                      {DeviceKey::SmsMode, QStringLiteral("PDU Mode")},
                                      {DeviceKey::SmsCapable, QStringLiteral("Yes")}});
    }
    app.deviceSelection().appendAllDevice();
    app._cb_ports_ComboBox.items = app.deviceSelection().selectedDevices();
    app._cb_ports_ComboBox.selected = Devices;
    for (int i = 0; i < Rows; ++i)
        app.recipients().nsListDataObject.append(
            {QStringLiteral("+4477009%1").arg(i, 5, 10, QLatin1Char('0')),
             QStringLiteral("Reminder: your appointment is tomorrow at 10:00.")});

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
    const double ideal = double(Rows) / Devices * IdealSecondsPerMessage + StartSpreadSeconds;
    state.counters["rows_sent"] = sent;
    state.counters["rows_per_minute"] = sent / wall * 60.0;
    state.counters["ideal_seconds"] = ideal;
    state.counters["wall_over_ideal"] = wall / ideal;
    state.counters["cpu_percent_of_wall"] = cpu / wall * 100.0;
    UiServices::install(nullptr);
}

BENCHMARK(BM_SendingRun)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
