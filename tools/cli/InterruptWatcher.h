#pragma once

#include <QObject>

class QSocketNotifier;

// Turns Ctrl-C (SIGINT) into a signal on the main thread. The handler only writes a byte into
// a pipe, the one thing a signal handler may safely do; the pipe's notifier wakes the event
// loop. A second Ctrl-C ends the program at once, as if nothing watched.
class InterruptWatcher : public QObject {
    Q_OBJECT
public:
    explicit InterruptWatcher(QObject* parent = nullptr);
    ~InterruptWatcher() override;

    bool interrupted() const { return m_interrupted; }

signals:
    void interruptRequested();

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
    bool m_interrupted = false;
};
