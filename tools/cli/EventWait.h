#pragma once

#include <QObject>

#include <functional>

class QEventLoop;

// Runs the event loop until a condition holds, looking at it each time a signal arrives: the
// command line's way of waiting for controllers that finish their work through the main
// thread's event loop.
class EventWait : public QObject {
    Q_OBJECT
public:
    // signal is given with SIGNAL(); returns at once when done() already holds.
    static void until(const QObject* source, const char* signal, std::function<bool()> done);

private:
    explicit EventWait(std::function<bool()> done);

private slots:
    void check();

private:
    std::function<bool()> m_done;
    bool m_reached = false;
    QEventLoop* m_loop = nullptr;
};
