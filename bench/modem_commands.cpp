// Twenty AT commands against a virtual modem that answers at once, through the engine with the
// probing read time-out of 1 s. A read ends at the modem's final result code, so each command
// should cost a few milliseconds instead of a whole quiet period.
#include "ModemProfile.h"
#include "ModemSimulator.h"
#include "common/Timing.h"
#include "modem/DIDIDO.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>

namespace {

const std::array<const char*, 20> Commands = {
    "AT\r\n",        "AT+CMEE=1\r\n", "AT+CGMI\r\n",
    "AT+CGMM\r\n",   "AT+CGMR\r\n",   "AT+CGSN\r\n",
    "AT+CBC\r\n",    "AT+CSQ\r\n",    "AT+COPS?\r\n",
    "AT+CSCA?\r\n",  "AT+CSCS?\r\n",  "AT+CSCS=?\r\n",
    "AT+CMGF?\r\n",  "AT+CMGF=?\r\n", "AT+CSMS=?\r\n",
    "AT+CSMS=0\r\n", "AT+CMGF=1\r\n", "AT+CSMP=17,255,0,0\r\n",
    "AT+CMGF=0\r\n", "AT+CMMS=2\r"};

void BM_TwentyAtCommands(benchmark::State& state) {
    Timing::setScale(1.0);
    ModemSimulator modems({*ModemProfile::named("generic")}, std::chrono::milliseconds(0));
    QString error;
    if (!modems.start(error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    DIDIDO engine;
    const int probe = engine.OpenSerialPort(modems.path(0));
    engine.CloseSerialPort(probe);
    int fd = -1;
    engine.initPort_with_decp(modems.path(0), fd);
    if (!engine.port()) {
        state.SkipWithError("the virtual modem could not be opened");
        return;
    }
    engine.port()->setReadTimeout(1.0);

    using Clock = std::chrono::steady_clock;
    double slowestMs = 0;
    double totalMs = 0;
    long commands = 0;
    for (auto _ : state) {
        for (const char* command : Commands) {
            const Clock::time_point start = Clock::now();
            const bool ok =
                engine.Write_Command(fd, command) && engine.Read_Command(fd, QStringLiteral("OK"));
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (!ok) {
                state.SkipWithError(command);
                return;
            }
            slowestMs = std::max(slowestMs, ms);
            totalMs += ms;
            ++commands;
        }
    }
    state.counters["mean_ms_per_command"] = totalMs / commands;
    state.counters["slowest_ms_per_command"] = slowestMs;
    engine.port()->close();
    engine.setPort(nullptr);
}

BENCHMARK(BM_TwentyAtCommands)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
