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
    // Runs work on a thread of its own and returns when it has ended. Called on the main thread,
    // the main thread keeps serving events meanwhile, so windows repaint while a device is
    // slow to answer; elsewhere it simply runs work.
    static void runAside(const std::function<void()>& work);
};
