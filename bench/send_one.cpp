// One single message sent with Send_PDU_SMS through a virtual modem that answers at once, with
// the real waits of a sending run (read time-out 5 s). The pause after the message's end mark
// is part of the read and ends at the modem's answer, so a send should cost a few
// milliseconds plus the modem's latency, not seconds.
#include "ModemProfile.h"
#include "ModemSimulator.h"
#include "common/Timing.h"
#include "modem/DIDIDO.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr double SendingReadTimeout = 5.0;
const QString SentStatus = QStringLiteral("Message sent successfully.");

void BM_SendOnePduMessage(benchmark::State& state) {
    Timing::setScale(1.0);
    ModemSimulator modems({*ModemProfile::named(QStringLiteral("generic"))},
                          std::chrono::milliseconds(0));
    QString error;
    if (!modems.start(error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    DIDIDO engine;
    int fd = -1;
    engine.initPort_with_decp(modems.path(0), fd);
    if (!engine.port()) {
        state.SkipWithError("the virtual modem could not be opened");
        return;
    }
    engine.port()->setReadTimeout(SendingReadTimeout);
    if (!engine.Prepare_Modem_For_PDU_SMS(fd)) {
        state.SkipWithError("the virtual modem refused PDU format");
        return;
    }
    const QString message = QStringLiteral("Your parcel arrives today between 10 and 12.");
    for (auto _ : state) {
        QString status;
        const bool sent =
            engine.Send_PDU_SMS(fd, QStringLiteral("+447700900123"), message, QString(), false,
                                false, status, QStringLiteral("Yes"));
        if (!sent || status != SentStatus) {
            state.SkipWithError(qPrintable(status));
            break;
        }
    }
    state.counters["messages"] = double(modems.messages(0).size());
    engine.port()->close();
    engine.setPort(nullptr);
}

BENCHMARK(BM_SendOnePduMessage)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
