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

// Where the CSV line that starts at start ends: at the next carriage return or line feed, -1
// when it runs to the end of the text. Spreadsheet programs end lines with CRLF (Windows), LF
// (Linux) or CR (old Macs).
qsizetype csvLineEnd(const QString& text, qsizetype start) {
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return i;
    }
    return -1;
}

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
    qsizetype start = 0;
    while (start <= text.size()) {
        const qsizetype end =
            csv ? csvLineEnd(text, start) : text.indexOf(QLatin1Char('\n'), start);
        const qsizetype lineEnd = end < 0 ? text.size() : end;
        const QStringView line = QStringView(text).mid(start, lineEnd - start);
        start = lineEnd + 1;
        if (csv) {
            // CRLF is one line end, not an end followed by an empty line.
            if (end >= 0 && text.at(end) == QLatin1Char('\r') && start < text.size() &&
                text.at(start) == QLatin1Char('\n'))
                ++start;
            // A line without a comma is a one-column row: its only field is a candidate too.
            for (const QStringView field : line.tokenize(QLatin1Char(','))) {
                QString candidate = field.toString();
                removeAll(candidate, CsvRemoved);
                if (!collector.offer(candidate, lineEnd))
                    return Outcome::Stopped;
            }
        } else {
            QString candidate = line.toString();
            removeAll(candidate, TextRemoved);
            if (!collector.offer(Trim_Str(candidate), lineEnd))
                return Outcome::Stopped;
        }
    }
    return collector.finish() ? Outcome::Read : Outcome::Stopped;
}
