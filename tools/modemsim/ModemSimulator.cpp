/*
 * Runs a set of virtual modems on pseudo-terminals from one background thread. The constructor
 * first gives each phone its IMEI, then builds one VirtualModem per profile, all recording into
 * the shared outbox. start opens every line and a wake pipe before launching serve. serve loops:
 * under the lock it asks each modem whether output is due and when the next is, polls the masters
 * and the pipe, then lets each modem read and write. stop raises the stopping flag under the lock
 * and writes to the pipe so the poll returns at once. The accessors take the same lock, so tests
 * may call them while the thread serves.
 */
#include "ModemSimulator.h"

#include "VirtualModem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr int ImeiDigits = 15;
constexpr int TypeAllocationDigits = 8;
constexpr int SerialDigits = 6;

// The Luhn check digit that ends an IMEI.
char luhnDigit(const QByteArray& body) {
    // Walks the digits from the right, doubling the first and every second one after it, less 9
    // past 9; the check digit brings the sum to a multiple of 10. Body "12": 2 doubles to 4, plus
    // 1 gives 5, so the digit is '5'.
    int sum = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        int digit = body.at(body.size() - 1 - i) - '0';
        if (i % 2 == 0) {
            digit *= 2;
            if (digit > 9)
                digit -= 9;
        }
        sum += digit;
    }
    return char('0' + (10 - sum % 10) % 10);
}

// Phone 0 keeps the profile's IMEI; phone n gets the next n-th serial number of the same
// model. An IMEI that is not fifteen digits is left alone.
QByteArray imeiOfPhone(const QByteArray& imei, int phone) {
    bool digits = imei.size() == ImeiDigits;
    for (const char c : imei)
        digits = digits && c >= '0' && c <= '9';
    if (phone == 0 || !digits)
        return imei;
    const int modulus = 1000000;
    // The six serial digits after the eight type digits, plus the phone number, wrap at a million:
    // with the default IMEI the serial 564380 becomes 564382 for phone 2, and 999999 plus 1
    // becomes 000000.
    const int serial = (imei.mid(TypeAllocationDigits, SerialDigits).toInt() + phone) % modulus;
    const QByteArray body = imei.left(TypeAllocationDigits) +
                            QByteArray::number(serial).rightJustified(SerialDigits, '0');
    return body + luhnDigit(body);
}

// Two modems are the same phone only when the profile says so (portsPerPhone); the
// identification and duplicate tests of a scan rely on every other one being a phone of its own.
void givePhonesTheirImeis(std::vector<ModemProfile>& profiles) {
    int phone = -1;
    int portsLeft = 0;
    QString phoneProfile;
    for (ModemProfile& profile : profiles) {
        // A new phone starts when the last one's ports are used up or the profile name changes:
        // three "twoports"-style profiles with portsPerPhone 2 become phones 0, 0 and 1. A
        // portsPerPhone below 1 counts as 1.
        if (portsLeft == 0 || profile.name != phoneProfile) {
            ++phone;
            portsLeft = std::max(1, profile.portsPerPhone);
            phoneProfile = profile.name;
        }
        --portsLeft;
        profile.imei = imeiOfPhone(profile.imei, phone);
    }
}

} // namespace

ModemSimulator::ModemSimulator(std::vector<ModemProfile> profiles,
                               std::chrono::milliseconds latency) {
    // IMEIs are set before the profiles are moved into the modems.
    givePhonesTheirImeis(profiles);
    for (ModemProfile& profile : profiles) {
        const QString name = QStringLiteral("modem%1").arg(m_modems.size());
        m_modems.push_back(
            std::make_unique<VirtualModem>(std::move(profile), latency, name, &m_outbox));
    }
}

void ModemSimulator::setModemName(int modem, const QString& name) {
    std::lock_guard lock(m_lock);
    if (modem >= 0 && modem < count())
        m_modems[modem]->setName(name);
}

// The name is read under the simulator's lock; the outbox is asked after it is released, under its
// own lock.
QList<SubmittedMessage> ModemSimulator::messages(int modem) const {
    QString name;
    {
        std::lock_guard lock(m_lock);
        if (modem < 0 || modem >= count())
            return {};
        name = m_modems[modem]->name();
    }
    return m_outbox.messages(name);
}

ModemSimulator::~ModemSimulator() {
    stop();
}

bool ModemSimulator::start(QString& error) {
    for (const auto& modem : m_modems) {
        if (!modem->open(error))
            return false;
    }
    // Non-blocking, so the write in stop never waits on a full pipe.
    if (pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = QStringLiteral("pipe: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    m_stopping = false;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void ModemSimulator::stop() {
    // Only a started simulator has a thread to wake and join.
    if (m_thread.joinable()) {
        {
            std::lock_guard lock(m_lock);
            m_stopping = true;
        }
        // A byte in the pipe ends ppoll at once, even when it waits with no time limit.
        const char wake = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(m_wakePipe[1], &wake, 1);
        m_thread.join();
    }
    // Descriptors are reset to -1, so the destructor's stop after an explicit stop closes nothing
    // twice.
    for (int& fd : m_wakePipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    // Closing the masters hangs up the lines: readers on the other side see the end at once.
    m_modems.clear();
}

QString ModemSimulator::path(int modem) const {
    std::lock_guard lock(m_lock);
    return modem >= 0 && modem < count() ? m_modems[modem]->path() : QString();
}

QStringList ModemSimulator::paths() const {
    QStringList list;
    std::lock_guard lock(m_lock);
    for (const auto& modem : m_modems)
        list << modem->path();
    return list;
}

QByteArray ModemSimulator::received(int modem) const {
    std::lock_guard lock(m_lock);
    return modem >= 0 && modem < count() ? m_modems[modem]->received() : QByteArray();
}

void ModemSimulator::serve() {
    using Clock = VirtualModem::Clock;
    // Slot 0 watches the wake pipe and slot i+1 watches modem i.
    std::vector<pollfd> watches(m_modems.size() + 1);
    for (;;) {
        std::optional<Clock::time_point> wakeAt;
        {
            std::lock_guard lock(m_lock);
            if (m_stopping)
                return;
            const Clock::time_point now = Clock::now();
            watches[0] = {m_wakePipe[0], POLLIN, 0};
            for (std::size_t i = 0; i < m_modems.size(); ++i) {
                const VirtualModem& modem = *m_modems[i];
                // Writing is watched only when output is due; otherwise a writable master would
                // end every poll at once.
                const short events = modem.hasOutputDue(now) ? POLLIN | POLLOUT : POLLIN;
                watches[i + 1] = {modem.masterFd(), events, 0};
                const std::optional<Clock::time_point> due = modem.nextDue(now);
                // The earliest future due time of any modem bounds the wait.
                if (due && (!wakeAt || *due < *wakeAt))
                    wakeAt = due;
            }
        }
        timespec limit{};
        if (wakeAt) {
            const auto wait =
                std::chrono::duration_cast<std::chrono::nanoseconds>(*wakeAt - Clock::now());
            // A due time already past gives a zero wait; 1.5 s becomes {1, 500000000}.
            const long long ns = std::max<long long>(wait.count(), 0);
            limit = {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        }
        // With nothing scheduled the poll waits without limit for input or the wake byte; an
        // interrupted poll loops again, any other failure ends the thread.
        if (ppoll(watches.data(), watches.size(), wakeAt ? &limit : nullptr, nullptr) < 0 &&
            errno != EINTR)
            return;
        std::lock_guard lock(m_lock);
        const Clock::time_point now = Clock::now();
        for (std::size_t i = 0; i < m_modems.size(); ++i) {
            VirtualModem& modem = *m_modems[i];
            if (watches[i + 1].revents & POLLIN)
                modem.readCommands(now);
            // Runs for every modem, not only those reported writable, since timed output may have
            // become due during the wait.
            modem.writeDueOutput(now);
        }
    }
}
