/*
 * Holds two process-wide atomic scale factors applied to every wait, so tests can shrink delays
 * while the real call sequences stay the same.
 */
#include "common/Timing.h"

#include <thread>

std::atomic<double> Timing::s_scale{1.0};
std::atomic<double> Timing::s_readScale{1.0};

void Timing::setScale(double scale) {
    // Setting the main scale also resets the read scale, so setReadScale must be called after
    // setScale.
    s_scale = scale;
    s_readScale = scale;
}

double Timing::scale() {
    return s_scale;
}

void Timing::setReadScale(double scale) {
    s_readScale = scale;
}

double Timing::readScale() {
    return s_readScale;
}

std::chrono::milliseconds Timing::scaled(std::chrono::milliseconds duration) {
    // Truncates toward zero: 250 ms at scale 0.1 gives 25 ms, and 0.5 ms rounds down to 0.
    return std::chrono::milliseconds(static_cast<long long>(duration.count() * s_scale.load()));
}

std::chrono::milliseconds Timing::seconds(double seconds) {
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0 * s_scale.load()));
}

void Timing::sleep(std::chrono::milliseconds duration) {
    const auto d = scaled(duration);
    // Non-positive durations skip the sleep call altogether.
    if (d.count() > 0)
        std::this_thread::sleep_for(d);
}

void Timing::sleepSeconds(double seconds) {
    // Seconds become milliseconds unscaled here, because sleep applies the scale itself.
    sleep(std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0)));
}
