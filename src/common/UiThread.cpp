/*
 * Moves work onto the main Qt thread or off it. post and postAndWait queue a function to the
 * application object's thread, or run it directly when already there; with no application object
 * isMainThread reports true, so the function also runs directly. runAside runs work on a worker
 * thread while a local event loop keeps the main thread serving events.
 */
#include "common/UiThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <thread>

bool UiThread::isMainThread() {
    const auto* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

void UiThread::post(std::function<void()> fn) {
    if (isMainThread()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

void UiThread::postAndWait(std::function<void()> fn) {
    if (isMainThread()) {
        fn();
        return;
    }
    // The blocking connection holds this thread until the main thread has run fn, so fn may
    // capture the caller's locals by reference.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn),
                              Qt::BlockingQueuedConnection);
}

void UiThread::runAside(const std::function<void()>& work) {
    if (!isMainThread() || QCoreApplication::instance() == nullptr) {
        work();
        return;
    }
    QEventLoop loop;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Skips the loop when work has already ended; otherwise the queued quit ends exec once work
    // returns.
    if (!done)
        loop.exec();
    // join keeps the captured loop and flag alive until the worker has left its lambda.
    worker.join();
}
