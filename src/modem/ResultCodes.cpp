#include "modem/ResultCodes.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace {

struct Code {
    QLatin1StringView text;
    bool isPrefix; // the line carries more after the text ("+CMS ERROR: 500")
};

constexpr std::array<Code, 4> FinalCodes{{
    {QLatin1StringView("OK"), false},
    {QLatin1StringView("ERROR"), false},
    {QLatin1StringView("+CMS ERROR:"), true},
    {QLatin1StringView("+CME ERROR:"), true},
}};

// 3GPP TS 27.005 and 27.007 codes, and the vendors' own ones (Huawei "^", Quectel "+QIND",
// SIM toolkit "+STIN") that phones and USB sticks send without being asked.
constexpr std::array<Code, 27> UnsolicitedCodes{{
    {QLatin1StringView("RING"), false},   {QLatin1StringView("NO CARRIER"), false},
    {QLatin1StringView("+CRING:"), true}, {QLatin1StringView("+CLIP:"), true},
    {QLatin1StringView("+CCWA:"), true},  {QLatin1StringView("+CMTI:"), true},
    {QLatin1StringView("+CMT:"), true},   {QLatin1StringView("+CDSI:"), true},
    {QLatin1StringView("+CDS:"), true},   {QLatin1StringView("+CBM:"), true},
    {QLatin1StringView("+CREG:"), true},  {QLatin1StringView("+CGREG:"), true},
    {QLatin1StringView("+CEREG:"), true}, {QLatin1StringView("+CIEV:"), true},
    {QLatin1StringView("+CUSD:"), true},  {QLatin1StringView("+CSSU:"), true},
    {QLatin1StringView("+CSSI:"), true},  {QLatin1StringView("^RSSI:"), true},
    {QLatin1StringView("^HCSQ:"), true},  {QLatin1StringView("^BOOT:"), true},
    {QLatin1StringView("^MODE:"), true},  {QLatin1StringView("^SRVST:"), true},
    {QLatin1StringView("^SIMST:"), true}, {QLatin1StringView("^DSFLOWRPT:"), true},
    {QLatin1StringView("+PACSP"), true},  {QLatin1StringView("+QIND:"), true},
    {QLatin1StringView("+STIN:"), true},
}};

const QLatin1StringView Ok("OK");
constexpr char EndOfMessage = 0x1A;

template <std::size_t N>
bool matches(const std::array<Code, N>& table, QStringView line) {
    for (const Code& code : table) {
        if (code.isPrefix ? line.startsWith(code.text) : line == code.text)
            return true;
    }
    return false;
}

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

bool isPrompt(QByteArrayView line) {
    return line == ">" || line.startsWith("> ");
}

QStringList linesOf(const QString& answer) {
    static const QRegularExpression LineBreaks(QStringLiteral("[\\r\\n]+"));
    return answer.split(LineBreaks, Qt::SkipEmptyParts);
}

} // namespace

bool ResultCodes::endsAnswer(QByteArrayView received) {
    // The echo of a message body ends with its end mark (Ctrl-Z): only what follows can be the
    // answer, whatever lines the message itself holds.
    qsizetype start = received.lastIndexOf(EndOfMessage) + 1;
    while (start < received.size()) {
        qsizetype end = start;
        while (end < received.size() && !isLineBreak(received.at(end)))
            ++end;
        const QByteArrayView line = received.sliced(start, end - start);
        // The prompt waits for the message body with no line end after it; a final result
        // code counts once its line is complete. A line that starts the buffer may be the tail
        // of an answer whose start an earlier read took; it still ends this one.
        if (isPrompt(line))
            return true;
        if (end < received.size() && isFinal(QString::fromLatin1(line)))
            return true;
        start = end + 1;
    }
    return false;
}

bool ResultCodes::isFinal(QStringView line) {
    return matches(FinalCodes, line);
}

bool ResultCodes::isError(QStringView line) {
    return isFinal(line) && line != Ok;
}

bool ResultCodes::isUnsolicited(QStringView line, QStringView commandName) {
    if (!commandName.isEmpty() && line.startsWith(commandName))
        return false;
    return matches(UnsolicitedCodes, line);
}

QString ResultCodes::verdictLine(const QString& answer) {
    const QStringList lines = linesOf(answer);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QString trimmed = line->trimmed();
        if (isFinal(trimmed))
            return trimmed;
    }
    return QString();
}

QString ResultCodes::withoutUnsolicited(const QString& answer, QStringView commandName,
                                        QString& removed) {
    QString kept;
    kept.reserve(answer.size());
    qsizetype start = 0;
    while (start < answer.size()) {
        qsizetype end = start;
        while (end < answer.size() && answer.at(end) != QLatin1Char('\r') &&
               answer.at(end) != QLatin1Char('\n'))
            ++end;
        qsizetype next = end;
        while (next < answer.size() &&
               (answer.at(next) == QLatin1Char('\r') || answer.at(next) == QLatin1Char('\n')))
            ++next;
        const QStringView line = QStringView(answer).sliced(start, end - start).trimmed();
        if (!line.isEmpty() && isUnsolicited(line, commandName)) {
            if (!removed.isEmpty())
                removed += QLatin1Char('\n');
            removed += line;
        } else {
            kept += QStringView(answer).sliced(start, next - start);
        }
        start = next;
    }
    return kept;
}

QString ResultCodes::commandName(QByteArrayView command) {
    if (command.size() < 3 || command.first(2).compare("AT", Qt::CaseInsensitive) != 0 ||
        command.at(2) != '+')
        return QString();
    qsizetype end = 3;
    while (end < command.size() && command.at(end) != '?' && command.at(end) != '=' &&
           !isLineBreak(command.at(end)))
        ++end;
    return QString::fromLatin1(command.sliced(2, end - 2)).toUpper();
}
