#include "modem/AtChannel.h"

#include "common/StringHelpers.h"
#include "modem/ResultCodes.h"

#include <utility>

namespace {

const QString PortServiceType = QStringLiteral("IOModemSerialStream");

const char* const PortOpenedLog = "Port ( %1 ) is OPENED with descp= (%2:%3)";
const char* const PortNotOpenLog = "Port ( %1 ) is NOT OPEN";
const char* const NoDataLog = "there is no data to write.";
const char* const ReadNothingLog = "Read (%1) \"%2\"\n";
const char* const DrainedLog = "Waiting on the line (%1) \"%2\"";
const char* const UnsolicitedLog = "Unsolicited (%1) \"%2\"";
const QString Error = QStringLiteral("ERROR");
constexpr QChar EndOfMessage = QChar(0x1A); // Ctrl-Z

// Enough for a few answers; a device that streams without pause is cut to its tail.
constexpr qsizetype HeardKept = 4096;

} // namespace

AtChannel::AtChannel() = default;
AtChannel::~AtChannel() = default;

void AtChannel::setPort(std::unique_ptr<AMSerialPort> port) {
    m_port = std::move(port);
}

void AtChannel::attach(const QString& path, int& fd) {
    m_portName = path;
    // A port left attached but closed is opened again rather than kept, or every later
    // command on it would fail.
    if (m_port && m_port->isOpen() && m_port->bsdPath() == path)
        return;
    if (m_port)
        m_port->close();
    setPort(std::make_unique<AMSerialPort>(path, path, PortServiceType));
    if (m_port->open()) {
        fd = m_port->fileDescriptor();
        Log_Exception(QString::fromLatin1(PortOpenedLog).arg(path).arg(fd).arg(fd));
        return;
    }
    Log_Exception(QString::fromLatin1(PortNotOpenLog).arg(path));
    setPort(nullptr);
}

void AtChannel::release() {
    if (m_port)
        m_port->close();
    setPort(nullptr);
}

bool AtChannel::writeCommand(int fd, const QByteArray& command) {
    drain(fd);
    m_commandName = ResultCodes::commandName(command);
    if (command.isEmpty()) {
        Log_Exception(QString::fromLatin1(NoDataLog));
        return writeBody(" ");
    }
    return writeBody(command);
}

bool AtChannel::writeBody(const QByteArray& bytes) {
    return m_port && m_port->writeString(QString::fromUtf8(bytes));
}

void AtChannel::drain(int fd) {
    if (!m_port)
        return;
    const QString waiting = Trim_Str(QString::fromUtf8(m_port->readAvailable()));
    // An echoed line feed alone is not worth a log line.
    if (waiting.isEmpty())
        return;
    Log_Exception(QString::fromLatin1(DrainedLog).arg(fd).arg(waiting));
    hear(waiting);
}

void AtChannel::hear(const QString& text) {
    m_heard += text + QLatin1Char('\n');
    if (m_heard.size() > HeardKept)
        m_heard = m_heard.right(HeardKept);
}

QString AtChannel::takeHeard() {
    return std::exchange(m_heard, QString());
}

bool AtChannel::read(int fd, const QString& expected, double graceSeconds) {
    const QString answer = m_port ? m_port->readStringUsingEncoding(graceSeconds) : QString();
    if (!answer.isEmpty())
        hear(answer);
    // The echo of a message body ends with its end mark: the answer is what follows it.
    const QString reply = answer.mid(answer.lastIndexOf(EndOfMessage) + 1);
    QString unsolicited;
    m_lastResponse =
        answer.isNull()
            ? QString()
            : Trim_Str(ResultCodes::withoutUnsolicited(reply, m_commandName, unsolicited));
    if (!unsolicited.isEmpty())
        Log_Exception(QString::fromLatin1(UnsolicitedLog).arg(fd).arg(unsolicited));
    if (m_lastResponse.isEmpty()) {
        Log_Exception(QString::fromLatin1(ReadNothingLog).arg(fd).arg(m_lastResponse));
        return false;
    }
    // An answer cut short before its final result code is judged by any error it shows.
    const QString verdict = ResultCodes::verdictLine(m_lastResponse);
    if (verdict.isEmpty() ? Find_Str(m_lastResponse, Error) : ResultCodes::isError(verdict))
        return false;
    return Find_Str(m_lastResponse, Trim_Str(expected));
}
