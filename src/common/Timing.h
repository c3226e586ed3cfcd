#pragma once

#include <atomic>
#include <chrono>

// Every pause, retry sleep and read time-out of the program goes through here, so tests can run
// the real sequences with the waits scaled down. The scale is 1 in the application.
class Timing {
public:
    // Scales the pauses and the read time-outs alike.
    static void setScale(double scale);
    static double scale();
    // Scales the read time-outs alone. A read ends as soon as the device's answer is complete,
    // so a long time-out costs nothing with a device that answers, and keeps a busy machine
    // from turning a late answer into none.
    static void setReadScale(double scale);
    static double readScale();

    static std::chrono::milliseconds scaled(std::chrono::milliseconds duration);
    static std::chrono::milliseconds seconds(double seconds);

    // Sleeps for the scaled duration.
    static void sleep(std::chrono::milliseconds duration);
    static void sleepSeconds(double seconds);

private:
    static std::atomic<double> s_scale;
    static std::atomic<double> s_readScale;
};
