#pragma once

// The two driver requests beyond plain termios: an arbitrary line speed and low receive latency.
// They live apart because the kernel's termios2 header cannot be included next to <termios.h>.
// Both return 0 on success, else the errno of the refused request.
class SerialDriver {
public:
    // Any speed in baud (BOTHER). A driver without arbitrary speeds gets the nearest standard one.
    static int setLineSpeed(int fd, int baud);
    // Asks the UART driver to hand received bytes on at once (ASYNC_LOW_LATENCY).
    static int setLowLatency(int fd);
};
