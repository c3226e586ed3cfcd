#include "modem/ProbeDescriptors.h"

#include "common/StringHelpers.h"
#include "modem/SerialDriver.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

const char* const OpenFailedLog = "Error opening serial port %1 - %2(%3).\n";
const char* const ExclusiveFailedLog = "Error setting TIOCEXCL on %1 - %2(%3).\n";
const char* const NonBlockFailedLog = "Error clearing O_NONBLOCK %1 - %2(%3).\n";
const char* const GetAttributesFailedLog = "Error getting tty attributes %1 - %2(%3).\n";
const char* const SpeedFailedLog = "Error calling ioctl(..., IOSSIOSPEED, ...) %1 - %2(%3).\n";
const char* const SetAttributesFailedLog = "Error setting tty attributes %1 - %2(%3).\n";
const char* const AssertDtrFailedLog = "Error asserting DTR %1 - %2(%3).\n";
const char* const ClearDtrFailedLog = "Error clearing DTR %1 - %2(%3).\n";
const char* const SetLinesFailedLog = "Error setting handshake lines %1 - %2(%3).\n";
const char* const GetLinesFailedLog = "Error getting handshake lines %1 - %2(%3).\n";
const char* const LatencyFailedLog = "Error setting read latency %1 - %2(%3).\n";

constexpr int ArbitrarySpeed = 14400;
constexpr speed_t StandardSpeed = B19200;
// VTIME is in tenths of a second.
constexpr cc_t OneSecond = 10;

void logFailure(const char* format, const QByteArray& path, int error) {
    Log_Exception(
        QString::fromLatin1(format)
            .arg(QString::fromLocal8Bit(path), QString::fromLocal8Bit(std::strerror(error)))
            .arg(error));
}

// Logs a failed request and tells whether it failed.
bool failed(int result, const char* format, const QByteArray& path) {
    if (result == 0)
        return false;
    // Kept for the caller, which tells the user why the open failed.
    const int error = errno;
    logFailure(format, path, error);
    errno = error;
    return true;
}

} // namespace

ProbeDescriptors::ProbeDescriptors() = default;
ProbeDescriptors::~ProbeDescriptors() = default;

int ProbeDescriptors::open(const QString& path) {
    const QByteArray devicePath = path.toLocal8Bit();
    const int fd = ::open(devicePath.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_lastError = errno;
        logFailure(OpenFailedLog, devicePath, m_lastError);
        return -1;
    }
    if (!configure(fd, devicePath)) {
        m_lastError = errno;
        takeSaved(fd);
        ::close(fd);
        return -1;
    }
    m_lastError = 0;
    return fd;
}

bool ProbeDescriptors::configure(int fd, const QByteArray& path) {
    // TIOCEXCL keeps other openers out, except root; the flock keeps out everyone who asks for
    // it, root included, and fails at once when the device is already held.
    if (failed(ioctl(fd, TIOCEXCL), ExclusiveFailedLog, path) ||
        failed(flock(fd, LOCK_EX | LOCK_NB), ExclusiveFailedLog, path))
        return false;
    if (failed(fcntl(fd, F_SETFL, 0), NonBlockFailedLog, path))
        return false;

    auto saved = std::make_unique<termios>();
    if (failed(tcgetattr(fd, saved.get()), GetAttributesFailedLog, path))
        return false;
    termios options = *saved;
    {
        std::lock_guard lock(m_savedLock);
        m_saved[fd] = std::move(saved);
    }
    cfmakeraw(&options);
    options.c_cc[VMIN] = 1;
    options.c_cc[VTIME] = OneSecond;
    cfsetspeed(&options, StandardSpeed);
    // CS7 is a subset of the CS8 bits raw mode chose, so the line stays at 8 data bits.
    options.c_cflag |= CS7 | PARENB | CRTSCTS;
    if (failed(tcsetattr(fd, TCSANOW, &options), SetAttributesFailedLog, path))
        return false;
    // The arbitrary speed goes after the standard settings here, because applying those would
    // put the standard speed back.
    if (const int error = SerialDriver::setLineSpeed(fd, ArbitrarySpeed); error != 0)
        logFailure(SpeedFailedLog, path, error);

    // Lines a pseudo-terminal has no modem lines for; their failures are only worth a log line.
    const int dtr = TIOCM_DTR;
    failed(ioctl(fd, TIOCMBIS, &dtr), AssertDtrFailedLog, path);
    failed(ioctl(fd, TIOCMBIC, &dtr), ClearDtrFailedLog, path);
    int lines = TIOCM_DTR | TIOCM_RTS | TIOCM_CTS | TIOCM_DSR;
    failed(ioctl(fd, TIOCMSET, &lines), SetLinesFailedLog, path);
    failed(ioctl(fd, TIOCMGET, &lines), GetLinesFailedLog, path);

    // Drivers that keep no latency setting (USB adapters, pseudo-terminals) already hand bytes
    // on at once; their refusal is logged and the open goes on.
    if (const int error = SerialDriver::setLowLatency(fd); error != 0)
        logFailure(LatencyFailedLog, path, error);
    return true;
}

void ProbeDescriptors::close(int fd) {
    // Only a descriptor this object opened and has not closed yet: callers close the number
    // they hold once more at the end of a conversation, and by then the number may belong to
    // another device's line or to a file.
    const std::unique_ptr<termios> saved = takeSaved(fd);
    if (!saved)
        return;
    fcntl(fd, F_SETFL, O_NONBLOCK);
    tcdrain(fd);
    tcsetattr(fd, TCSANOW, saved.get());
    ioctl(fd, TIOCNXCL);
    ::close(fd);
}

std::unique_ptr<termios> ProbeDescriptors::takeSaved(int fd) {
    std::lock_guard lock(m_savedLock);
    const auto found = m_saved.find(fd);
    if (found == m_saved.end())
        return nullptr;
    std::unique_ptr<termios> saved = std::move(found->second);
    m_saved.erase(found);
    return saved;
}
