// A whole device scan of one virtual modem that answers at once, with the real read time-out
// of 1 s: about twenty commands, each ending at the modem's final result code. A scan that
// waited for a quiet period after every answer would need some 20 s.
#include "ModemProfile.h"
#include "ModemSimulator.h"
#include "common/Timing.h"
#include "modem/DIDIDO.h"
#include "modem/DeviceListSink.h"
#include "modem/PortEnumerator.h"
#include "modem/VirtualPorts.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString PortName = QStringLiteral("bench-scan");

void BM_ScanOneModem(benchmark::State& state) {
    Timing::setScale(1.0);
    // A private ports folder: only this modem is scanned, not the machine's serial ports nor
    // another simulator of the session.
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    ModemSimulator modems({*ModemProfile::named("generic")}, std::chrono::milliseconds(0));
    QString error;
    if (!runtime.isValid() || !modems.start(error) ||
        !VirtualPorts::registerPort(PortName, modems.path(0))) {
        state.SkipWithError(error.isEmpty() ? "no ports folder" : qPrintable(error));
        return;
    }

    DIDIDO engine;
    PortEnumerator ports(PortEnumerator::Sources::VirtualOnly);
    DeviceListSink sink;
    for (auto _ : state) {
        sink.clear();
        engine.FindModems(ports);
        engine.GetModemPath(ports, sink);
        if (sink.deviceList().size() != 1) {
            state.SkipWithError("the modem was not listed");
            return;
        }
    }
    VirtualPorts::unregisterPort(PortName);
}

BENCHMARK(BM_ScanOneModem)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
