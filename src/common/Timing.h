#pragma once

#include <atomic>
#include <chrono>

// Every pause, retry sleep and read time-out of the program goes through here, so tests can run
// the real sequences with the waits scaled down. The scale is 1 in the application.
class Timing {
public:
    static void setScale(double scale);
    static double scale();

    static std::chrono::milliseconds scaled(std::chrono::milliseconds duration);
    static std::chrono::milliseconds seconds(double seconds);

    // Sleeps for the scaled duration.
    static void sleep(std::chrono::milliseconds duration);
    static void sleepSeconds(double seconds);

private:
    static std::atomic<double> s_scale;
};
