#include "modem/FinalResultCodes.h"

#include <array>

namespace {

struct FinalLine {
    QByteArrayView text;
    bool isPrefix; // the line carries a code after the text ("+CMS ERROR: 500")
};

constexpr std::array<FinalLine, 4> FinalLines{{
    {"OK", false},
    {"ERROR", false},
    {"+CMS ERROR:", true},
    {"+CME ERROR:", true},
}};

constexpr QByteArrayView Prompt = "> ";
constexpr QByteArrayView LineEnd = "\r\n";

bool startsLine(QByteArrayView received, qsizetype at) {
    return at == 0 || received.at(at - 1) == '\n' || received.at(at - 1) == '\r';
}

bool isFinalLine(QByteArrayView line) {
    for (const FinalLine& final : FinalLines) {
        if (final.isPrefix ? line.startsWith(final.text) : line == final.text)
            return true;
    }
    return false;
}

} // namespace

bool FinalResultCodes::endsAnswer(QByteArrayView received) {
    if (received.endsWith(Prompt))
        return startsLine(received, received.size() - Prompt.size());
    if (!received.endsWith(LineEnd))
        return false;
    const QByteArrayView body = received.chopped(LineEnd.size());
    qsizetype start = body.size();
    while (start > 0 && body.at(start - 1) != '\n' && body.at(start - 1) != '\r')
        --start;
    // A line that starts the buffer may be the tail of an answer whose start an earlier read
    // took; it still ends this one.
    return isFinalLine(body.sliced(start));
}
