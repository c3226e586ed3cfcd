#pragma once

#include "ModemProfile.h"
#include "ModemState.h"
#include "SubmissionHandler.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <deque>
#include <optional>
#include <random>

// One virtual modem on one pseudo-terminal pair. The program under test opens the slave side
// (path()); the modem reads commands from the master side and writes its echo and answers
// there. Not thread-safe: the simulator's serving thread drives it.
class VirtualModem {
public:
    using Clock = std::chrono::steady_clock;

    // name: the modem's name in its outbox records; outbox may be null.
    VirtualModem(ModemProfile profile, std::chrono::milliseconds latency, const QString& name,
                 Outbox* outbox);
    ~VirtualModem();
    VirtualModem(const VirtualModem&) = delete;
    VirtualModem& operator=(const VirtualModem&) = delete;

    // Creates the pseudo-terminal pair; false with a reason when the system refuses.
    bool open(QString& error);
    const QString& path() const { return m_path; }
    int masterFd() const { return m_master; }
    const ModemProfile& profile() const { return m_profile; }
    const QString& name() const { return m_name; }
    void setName(const QString& name);

    // Reads what the program sent and queues the echo and the answers.
    void readCommands(Clock::time_point now);
    // True when bytes are due now and the master should be watched for room to write.
    bool hasOutputDue(Clock::time_point now) const;
    // When the next queued bytes fall due, if any are waiting for a later time.
    std::optional<Clock::time_point> nextDue(Clock::time_point now) const;
    void writeDueOutput(Clock::time_point now);

    // Every byte received, oldest first (the last 64 KiB).
    const QByteArray& received() const { return m_received; }

private:
    struct Pending {
        Clock::time_point due;
        QByteArray bytes;
    };

    void handleLine(const QByteArray& line, Clock::time_point now);
    // One byte of a message body; false when the modem hung up on it.
    bool takeBodyByte(char byte, Clock::time_point now);
    // Closes both sides of the line, as when the phone is pulled out.
    void hangUp();
    bool awake(Clock::time_point now);
    void queue(Clock::time_point due, QByteArray bytes);
    // An answer with, now and then, an unsolicited line slipped in at a line boundary.
    QByteArray withUnsolicited(QByteArray answer, bool prompt);

    ModemProfile m_profile;
    // Message end marks heard so far, and whether the modem froze at one of them.
    int m_endedBodies = 0;
    bool m_frozen = false;
    ModemState m_state;
    QString m_name;
    SubmissionHandler m_submissions;
    std::chrono::milliseconds m_latency;
    int m_master = -1;
    // Kept open so that the line stays up (and its settings stay) while the program under
    // test closes and reopens its side.
    int m_slave = -1;
    QString m_path;
    QByteArray m_line;
    QByteArray m_received;
    std::deque<Pending> m_output;
    std::optional<Clock::time_point> m_firstHeard;
    std::mt19937 m_random;
};
