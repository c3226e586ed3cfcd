/*
 * Emulates one modem on a pseudo-terminal. The simulator's thread calls readCommands when the
 * master has input: bytes go into a rolling log, are echoed, and split at carriage returns into
 * command lines for the command table, or fed to the submission handler while a body is open.
 * Every answer goes through queue with a due time, and writeDueOutput sends the front of the queue
 * once it is due. hasOutputDue and nextDue tell the serving loop when to watch for writing and
 * when to wake.
 */
#include "VirtualModem.h"

#include "AtCommandTable.h"
#include "common/Timing.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr qsizetype ReceivedKept = 64 * 1024;
constexpr qsizetype ReadChunk = 4096;
// Unsolicited lines a streaming device keeps sending (signal quality and registration).
const QByteArray StreamLines = "+CSQ: 21,99\r\n+CREG: 1\r\n";
constexpr int StreamRepeat = 64;
// Not valid UTF-8 anywhere.
const QByteArray CorruptByte = "\xff";
constexpr char EndOfMessage = 0x1A; // Ctrl-Z
constexpr char Escape = 0x1B;

QString systemError(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

} // namespace

// m_state and m_random read the moved-into m_profile; the seed makes unsolicited placement repeat
// for the same profile.
VirtualModem::VirtualModem(ModemProfile profile, std::chrono::milliseconds latency,
                           const QString& name, Outbox* outbox)
    : m_profile(std::move(profile))
    , m_state(ModemState::poweredOn(m_profile))
    , m_name(name)
    , m_submissions(name, outbox)
    , m_latency(latency)
    , m_random(m_profile.unsolicitedSeed) {}

void VirtualModem::setName(const QString& name) {
    m_name = name;
    m_submissions.setModem(name);
}

VirtualModem::~VirtualModem() {
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

bool VirtualModem::open(QString& error) {
    // Non-blocking, so the read and write loops return instead of waiting.
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_master < 0) {
        error = systemError("posix_openpt");
        return false;
    }
    char name[128] = {};
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0 ||
        ptsname_r(m_master, name, sizeof name) != 0) {
        error = systemError("pseudo-terminal set-up");
        return false;
    }
    m_path = QString::fromLocal8Bit(name);
    m_slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0) {
        error = systemError("opening the slave side");
        return false;
    }
    // A serial line hands bytes over untouched; a terminal's default echo and line editing
    // would bounce the modem's own answers back to it.
    termios raw{};
    if (tcgetattr(m_slave, &raw) != 0) {
        error = systemError("tcgetattr");
        return false;
    }
    cfmakeraw(&raw);
    if (tcsetattr(m_slave, TCSANOW, &raw) != 0) {
        error = systemError("tcsetattr");
        return false;
    }
    // A streaming modem's first batch is due at once.
    if (m_profile.streams)
        queue(Clock::now(), StreamLines.repeated(StreamRepeat));
    return true;
}

void VirtualModem::readCommands(Clock::time_point now) {
    char chunk[ReadChunk];
    ssize_t count;
    // Reads until the master has nothing more or fails.
    while ((count = ::read(m_master, chunk, sizeof chunk)) > 0) {
        const QByteArray bytes(chunk, count);
        m_received += bytes;
        // Keeps only the last 64 KiB.
        if (m_received.size() > ReceivedKept)
            m_received.remove(0, m_received.size() - ReceivedKept);
        // Ignored bytes are still logged; the first bytes heard start the wake clock.
        if (m_profile.streams || m_frozen || !awake(now))
            continue;
        // Echoed byte by byte as the modem takes them, so the line feed after a command's
        // carriage return comes after the command's answer, as on real phones.
        QByteArray echo;
        for (const char c : bytes) {
            if (m_state.echo)
                echo += c;
            if (m_state.submission) {
                // The echo so far is queued before the body ends, so it precedes the answer.
                if (c == EndOfMessage || c == Escape)
                    queue(now, std::exchange(echo, QByteArray()));
                // After a hang-up or freeze the rest of the chunk and later reads are dropped.
                if (!takeBodyByte(c, now))
                    return;
            } else if (c == '\r') {
                // The echo up to the carriage return leaves before the command's answer.
                queue(now, std::exchange(echo, QByteArray()));
                handleLine(m_line, now);
                m_line.clear();
            } else if (c != '\n')
                m_line += c;
        }
        queue(now, echo);
    }
}

bool VirtualModem::takeBodyByte(char byte, Clock::time_point now) {
    if (byte == EndOfMessage) {
        // Hangs up instead of judging the body; the message is never recorded.
        if (m_profile.dropsMidSend) {
            hangUp();
            return false;
        }
        QByteArray answer = m_submissions.finish(m_state, m_profile).toBytes(m_state);
        // finish has already run: with freezesAtSubmission 2 the second message is recorded and
        // then the modem falls silent.
        if (++m_endedBodies == m_profile.freezesAtSubmission) {
            // The message is on its way, but its answer never comes, nor any other.
            m_frozen = true;
            return false;
        }
        // Replaces only the bytes sent; the message was already judged and recorded or refused.
        if (!m_profile.submissionReply.isEmpty())
            answer = m_profile.submissionReply;
        // Due after the latency plus the profile's network delay.
        queue(now + Timing::scaled(m_latency) + Timing::seconds(m_profile.submissionAnswerSeconds),
              withUnsolicited(answer, false));
    } else if (byte == Escape) {
        m_submissions.cancel(m_state);
        queue(now + Timing::scaled(m_latency), AtReply::ok().toBytes(m_state));
    } else
        m_submissions.append(byte, m_state);
    return true;
}

void VirtualModem::hangUp() {
    for (int* fd : {&m_slave, &m_master}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    // Pending output is dropped with the line.
    m_output.clear();
    m_submissions.cancel(m_state);
}

// With wakeAfterSeconds 2, bytes in the first two seconds after the first ones are only logged; 0
// wakes at once.
bool VirtualModem::awake(Clock::time_point now) {
    if (!m_firstHeard)
        m_firstHeard = now;
    return now - *m_firstHeard >= Timing::seconds(m_profile.wakeAfterSeconds);
}

void VirtualModem::handleLine(const QByteArray& line, Clock::time_point now) {
    // A bare carriage return or a mute profile produces nothing.
    if (line.trimmed().isEmpty() || !m_profile.answers)
        return;
    const AtReply reply = AtCommandTable::answer(line, m_state, m_profile);
    // Marks a prompt, so no unsolicited line follows it.
    QByteArray answer =
        withUnsolicited(reply.toBytes(m_state), reply.result() == AtReply::Result::Prompt);
    // The corrupt byte goes before the whole answer, any unsolicited line included.
    if (m_profile.corruptsAnswers)
        answer.prepend(CorruptByte);
    queue(now + Timing::scaled(m_latency), answer);
}

QByteArray VirtualModem::withUnsolicited(QByteArray answer, bool prompt) {
    const QList<QByteArray>& lines = m_profile.unsolicitedLines;
    // One draw per answer: chance 1 always inserts, 0 never does.
    if (lines.isEmpty() ||
        std::uniform_real_distribution<>(0, 1)(m_random) >= m_profile.unsolicitedChance)
        return answer;
    // The start of the answer and the end of each of its lines; after a prompt the modem
    // holds its codes back until the message is done.
    const QByteArray& lineEnd = m_state.lineEnd;
    // "\r\nOK\r\n" with line end "\r\n" gives boundaries 0, 2 and 6.
    QList<qsizetype> boundaries = {0};
    for (qsizetype at = answer.indexOf(lineEnd); at >= 0; at = answer.indexOf(lineEnd, at + 1))
        boundaries << at + lineEnd.size();
    // Drops the end of the answer, the point after the prompt.
    if (prompt)
        boundaries.removeIf([&](qsizetype at) { return at >= answer.size(); });
    const qsizetype at =
        boundaries.at(std::uniform_int_distribution<qsizetype>(0, boundaries.size() - 1)(m_random));
    const QByteArray& line =
        lines.at(std::uniform_int_distribution<qsizetype>(0, lines.size() - 1)(m_random));
    // The line is wrapped in line ends of its own.
    answer.insert(at, lineEnd + line + lineEnd);
    return answer;
}

void VirtualModem::queue(Clock::time_point due, QByteArray bytes) {
    if (bytes.isEmpty())
        return;
    // Answers leave in the order they were made, even if a later one is due sooner.
    if (!m_output.empty() && m_output.back().due > due)
        due = m_output.back().due;
    m_output.push_back({due, std::move(bytes)});
}

bool VirtualModem::hasOutputDue(Clock::time_point now) const {
    return !m_output.empty() && m_output.front().due <= now;
}

std::optional<VirtualModem::Clock::time_point> VirtualModem::nextDue(Clock::time_point now) const {
    // Nothing is reported when the front is already due; the loop watches for writing instead.
    if (m_output.empty() || m_output.front().due <= now)
        return std::nullopt;
    return m_output.front().due;
}

void VirtualModem::writeDueOutput(Clock::time_point now) {
    while (hasOutputDue(now)) {
        Pending& front = m_output.front();
        const ssize_t written = ::write(m_master, front.bytes.constData(), front.bytes.size());
        // A partial write keeps the rest at the front for the next round.
        if (written <= 0)
            return; // full: the serving loop waits for room
        front.bytes.remove(0, written);
        if (!front.bytes.isEmpty())
            return;
        m_output.pop_front();
        // Each sent batch queues another, so a streaming modem never runs dry.
        if (m_profile.streams)
            queue(now, StreamLines.repeated(StreamRepeat));
    }
}
