#include "common/UiThread.h"

#include <QTimer>

#include <thread>

#include <gtest/gtest.h>

namespace {

TEST(UiThread, RunAsideKeepsTheMainThreadServingEvents) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id workThread;
    bool served = false;
    QTimer::singleShot(0, [&] { served = true; });
    UiThread::runAside([&] {
        workThread = std::this_thread::get_id();
        // Work that needs the main thread while it runs must not dead-lock.
        UiThread::postAndWait([] {});
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    EXPECT_NE(workThread, mainThread);
    EXPECT_TRUE(served);
}

} // namespace
