#pragma once

#include <functional>

// Hands work from background threads to the main thread, where every controller's data changes.
class UiThread {
public:
    static bool isMainThread();
    // Runs fn on the main thread later; runs it at once when called there.
    static void post(std::function<void()> fn);
    // Runs fn on the main thread and returns when it has run.
    static void postAndWait(std::function<void()> fn);
};
