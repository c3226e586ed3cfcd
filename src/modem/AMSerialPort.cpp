#include "modem/AMSerialPort.h"

#include "common/Timing.h"
#include "modem/ResultCodes.h"

#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Raw 8-bit line that ignores the modem-control lines, so a device without carrier detect can
// be opened and no byte is echoed, translated or held back for a line end.
void makeRaw(termios& options) {
    cfmakeraw(&options);
    options.c_cflag |= CLOCAL | CREAD;
    options.c_cc[VMIN] = 1;
    options.c_cc[VTIME] = 0;
}

timespec toTimespec(std::chrono::microseconds wait) {
    if (wait.count() <= 0)
        wait = std::chrono::microseconds(1);
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(wait);
    return timespec{static_cast<time_t>(secs.count()),
                    static_cast<long>((wait - secs).count() * 1000)};
}

} // namespace

AMSerialPort::AMSerialPort(const QString& path, const QString& name, const QString& type)
    : m_bsdPath(path)
    , m_serviceName(name)
    , m_serviceType(type)
    , m_originalOptions(std::make_unique<termios>())
    , m_options(std::make_unique<termios>()) {}

AMSerialPort::~AMSerialPort() {
    close();
}

bool AMSerialPort::open() {
    if (isOpen())
        return true;
    // Opened non-blocking so that a line without carrier cannot hang the open itself.
    const int fd =
        ::open(m_bsdPath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ready = ioctl(fd, TIOCEXCL) == 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                       tcgetattr(fd, m_originalOptions.get()) == 0;
    if (ready) {
        *m_options = *m_originalOptions;
        makeRaw(*m_options);
    }
    if (!ready || tcsetattr(fd, TCSANOW, m_options.get()) != 0 || fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        return false;
    }
    m_fileDescriptor = fd;
    return true;
}

void AMSerialPort::close() {
    std::lock_guard lock(closeLock);
    const int fd = m_fileDescriptor.exchange(-1);
    if (fd < 0)
        return;
    fcntl(fd, F_SETFL, O_NONBLOCK);
    tcsetattr(fd, TCSANOW, m_originalOptions.get());
    // The exclusive flag outlives this descriptor while another one (a pty's other side) keeps
    // the terminal alive; clear it so the next opener is not refused.
    ioctl(fd, TIOCNXCL);
    ::close(fd);
}

QString AMSerialPort::readStringUsingEncoding(double graceSeconds) {
    const int fd = m_fileDescriptor;
    if (m_readTimeout <= 0 || fd < 0)
        return QString();
    // Each wait lasts at least the whole time-out, so a read ends one quiet period after the
    // last byte; before the window is over a wait lasts to its end, so an early echo does not
    // cut short the time a device has for its real answer.
    const std::chrono::microseconds quiet(std::llround(m_readTimeout * 1e6 * Timing::readScale()));
    const std::chrono::microseconds window =
        quiet + std::chrono::microseconds(std::llround(graceSeconds * 1e6 * Timing::readScale()));
    const Clock::time_point start = Clock::now();
    qsizetype received = 0;
    for (;;) {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
        if (elapsed >= window)
            break;
        const timespec waitLimit = toTimespec(std::max(quiet, window - elapsed));
        pollfd watch{fd, POLLIN, 0};
        const int ready = ppoll(&watch, 1, &waitLimit, nullptr);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return QString();
        if (ready == 0)
            break;
        const ssize_t count = ::read(fd, m_buffer + received, BufferSize - received);
        if (count <= 0)
            return QString();
        received += count;
        if (received >= BufferSize || ResultCodes::endsAnswer(QByteArrayView(m_buffer, received)))
            break;
    }
    if (received == 0)
        return QString();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(m_buffer, received));
    if (decoder.hasError())
        return QString();
    return text;
}

QByteArray AMSerialPort::readAvailable() {
    const int fd = m_fileDescriptor;
    QByteArray waiting;
    if (fd < 0)
        return waiting;
    for (;;) {
        pollfd watch{fd, POLLIN, 0};
        const int ready = poll(&watch, 1, 0);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || !(watch.revents & POLLIN))
            return waiting;
        const ssize_t count = ::read(fd, m_buffer, BufferSize);
        if (count <= 0)
            return waiting;
        waiting.append(m_buffer, count);
        // A device that streams without pause must not hold the caller here.
        if (waiting.size() >= BufferSize)
            return waiting;
    }
}

bool AMSerialPort::writeString(const QString& text) {
    const int fd = m_fileDescriptor;
    const QByteArray bytes = text.toUtf8();
    if (fd < 0 || bytes.isEmpty())
        return false;
    const ssize_t written = ::write(fd, bytes.constData(), bytes.size());
    return written == bytes.size();
}
