/*
 * Benchmarks PDU encoding over a fixed corpus that is built once, on first use, and shared by
 * every iteration. Each message is tested with fitsSingleMessage: if it fits, it gets one
 * EncodePDU call; otherwise partCount gives the number of parts and each part, numbered from 1,
 * gets its own Encode_UDH_PDU call. Messages per second are reported, along with the mean number
 * of PDUs per message.
 */
#include "pdu/PDU.h"

#include <QRandomGenerator>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

constexpr int MessageCount = 100000;

struct Message {
    QString text;
    bool unicode;
};

// 100,000 messages of 1 to 1600 characters, half GSM text (with escaped characters), half
// Unicode text with surrogate pairs.
const QList<Message>& corpus() {
    static const QList<Message> messages = [] {
        // A fixed seed gives every run the same lengths, so results can be compared between runs.
        QRandomGenerator random(7);
        const QString gsm = QStringLiteral("Hello world, see you at 10:30 @ the café! {€5} ");
        const QString wide = QStringLiteral("Привет, мир! ☎ 你好 ") + QStringLiteral("\U0001F600");
        QList<Message> list;
        list.reserve(MessageCount);
        for (int i = 0; i < MessageCount; ++i) {
            const bool unicode = i % 2 == 1;
            const QString& source = unicode ? wide : gsm;
            // The upper bound is exclusive, so lengths run from 1 to 1600.
            const int length = random.bounded(1, 1601);
            // Repeats the source just often enough to cover the length, then cuts it; for example,
            // a length of 100 with a 40-character source repeats it 100/40+1 = 3 times (120
            // characters) and keeps 100.
            QString text = source.repeated(length / source.size() + 1).left(length);
            // The cut can split the emoji's surrogate pair; dropping a lone high surrogate leaves
            // the text one character shorter.
            if (text.back().isHighSurrogate())
                text.chop(1);
            list.append({text, unicode});
        }
        return list;
    }();
    return messages;
}

// Encodes every message as the sender does: one PDU when it fits, else every part.
void BM_EncodeMessages(benchmark::State& state) {
    const QList<Message>& messages = corpus();
    qint64 pdus = 0;
    for (auto _ : state) {
        for (const Message& m : messages) {
            PDU pdu;
            if (PDU::fitsSingleMessage(m.text, m.unicode)) {
                benchmark::DoNotOptimize(
                    pdu.EncodePDU(m.text, "+447700900123", "", 0, true, false, m.unicode));
                ++pdus;
                continue;
            }
            const int total = PDU::partCount(m.text, m.unicode);
            for (int part = 1; part <= total; ++part) {
                benchmark::DoNotOptimize(pdu.Encode_UDH_PDU(m.text, "+447700900123", "", 0, true,
                                                            false, total, part, m.unicode));
                ++pdus;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * messages.size());
    // The count of PDUs adds up over all iterations, so it is divided by iterations times
    // messages.
    state.counters["pdus_per_message"] =
        double(pdus) / double(state.iterations() * messages.size());
}

} // namespace

BENCHMARK(BM_EncodeMessages)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
