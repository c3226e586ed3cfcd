/*
 * Sets a line's speed and its low-latency flag through Linux ioctls on termios2 and serial_struct.
 * Each call returns 0 or an errno, so callers can log a refusal and go on.
 */
#include "modem/SerialDriver.h"

#include <asm/termbits.h>
#include <linux/serial.h>
#include <sys/ioctl.h>

#include <array>
#include <cerrno>
#include <cstdlib>

namespace {

struct StandardSpeed {
    int baud;
    unsigned int code;
};

constexpr std::array<StandardSpeed, 8> StandardSpeeds{{{1200, B1200},
                                                       {2400, B2400},
                                                       {4800, B4800},
                                                       {9600, B9600},
                                                       {19200, B19200},
                                                       {38400, B38400},
                                                       {57600, B57600},
                                                       {115200, B115200}}};

unsigned int nearestStandardSpeed(int baud) {
    const StandardSpeed* best = &StandardSpeeds.front();
    for (const StandardSpeed& speed : StandardSpeeds) {
        // The strict comparison keeps the earlier entry on a tie: 14400 is 4800 from both 9600 and
        // 19200, so 9600 is chosen.
        if (std::abs(speed.baud - baud) < std::abs(best->baud - baud))
            best = &speed;
    }
    return best->code;
}

} // namespace

int SerialDriver::setLineSpeed(int fd, int baud) {
    struct termios2 settings {};
    if (ioctl(fd, TCGETS2, &settings) != 0)
        return errno;
    // BOTHER makes the driver use c_ispeed and c_ospeed as given; the other c_cflag bits stay as
    // read.
    settings.c_cflag &= ~CBAUD;
    settings.c_cflag |= BOTHER;
    settings.c_ispeed = static_cast<speed_t>(baud);
    settings.c_ospeed = static_cast<speed_t>(baud);
    if (ioctl(fd, TCSETS2, &settings) == 0)
        return 0;
    // When the driver refuses the exact rate, the nearest standard code goes into the CBAUD bits,
    // and only this second attempt's errno is returned.
    settings.c_cflag &= ~CBAUD;
    settings.c_cflag |= nearestStandardSpeed(baud);
    return ioctl(fd, TCSETS2, &settings) == 0 ? 0 : errno;
}

int SerialDriver::setLowLatency(int fd) {
    struct serial_struct info {};
    if (ioctl(fd, TIOCGSERIAL, &info) != 0)
        return errno;
    info.flags |= ASYNC_LOW_LATENCY;
    return ioctl(fd, TIOCSSERIAL, &info) == 0 ? 0 : errno;
}
