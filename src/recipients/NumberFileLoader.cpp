#include "recipients/NumberFileLoader.h"

#include "common/StringHelpers.h"
#include "recipients/NumberAdmission.h"
#include "recipients/TextFileReader.h"

#include <QFileInfo>

#include <exception>

namespace {

// Candidates per batch: large enough that handing a batch over costs little, small enough that
// the table fills visibly and the receiving thread never stalls.
constexpr int BatchSize = 4096;

// Removes every character of chars from s, in place.
void removeAll(QString& s, QStringView chars) {
    s.removeIf([chars](QChar c) { return chars.contains(c); });
}

// Gathers admissible numbers and hands them over a batch at a time.
class BatchCollector {
public:
    BatchCollector(const NumberFileLoader::BatchSink& sink, qsizetype total)
        : m_sink(sink)
        , m_total(std::max<qsizetype>(total, 1)) {}

    // False when the receiver asked to stop.
    bool offer(const QString& candidate, qsizetype position) {
        const QString number = NumberAdmission::Clean_Admissible_Number(candidate);
        if (!number.isEmpty())
            m_numbers << number;
        if (++m_offered < BatchSize)
            return true;
        m_offered = 0;
        return handOver(static_cast<int>(position * 100 / m_total));
    }

    bool finish() { return handOver(100); }

private:
    bool handOver(int percent) {
        if (m_numbers.isEmpty() && percent == m_percent)
            return true;
        m_percent = percent;
        const bool goOn = m_sink(m_numbers, percent);
        m_numbers.clear();
        return goOn;
    }

    const NumberFileLoader::BatchSink& m_sink;
    const qsizetype m_total;
    QStringList m_numbers;
    int m_offered = 0;
    int m_percent = 0;
};

} // namespace

NumberFileLoader::Outcome NumberFileLoader::Load_Num_Func(const QString& path,
                                                          const BatchSink& sink) {
    const TextFileReader::Result file = TextFileReader::read(path);
    switch (file.outcome) {
    case TextFileReader::Outcome::Unreadable:
        return Outcome::Unreadable;
    case TextFileReader::Outcome::NoText:
        return Outcome::NoText;
    case TextFileReader::Outcome::Read:
        break;
    }
    try {
        return offerCandidates(file.text,
                               QFileInfo(path).suffix().toUpper() == QLatin1String("CSV"), sink);
    } catch (const std::exception& e) {
        // Out of memory on a huge file, mostly: the numbers handed over so far stay.
        Log_Exception(QStringLiteral("loading %1: %2").arg(path, QString::fromLocal8Bit(e.what())));
        return Outcome::Unreadable;
    }
}

NumberFileLoader::Outcome NumberFileLoader::offerCandidates(const QString& text, bool csv,
                                                            const BatchSink& sink) {
    static const QString CsvRemoved = QStringLiteral("\\{}");
    static const QString TextRemoved = QStringLiteral("\\{}- ");
    BatchCollector collector(sink, text.size());
    const QChar lineEnd = csv ? QLatin1Char('\r') : QLatin1Char('\n');
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(lineEnd, start);
        if (end < 0)
            end = text.size();
        const QStringView line = QStringView(text).mid(start, end - start);
        start = end + 1;
        if (csv) {
            if (!line.contains(QLatin1Char(',')))
                continue;
            for (const QStringView field : line.tokenize(QLatin1Char(','))) {
                QString candidate = field.toString();
                removeAll(candidate, CsvRemoved);
                if (!collector.offer(candidate, end))
                    return Outcome::Stopped;
            }
        } else {
            QString candidate = line.toString();
            removeAll(candidate, TextRemoved);
            if (!collector.offer(Trim_Str(candidate), end))
                return Outcome::Stopped;
        }
    }
    return collector.finish() ? Outcome::Read : Outcome::Stopped;
}
