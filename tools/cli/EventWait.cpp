/*
 * Blocks in a local event loop until a condition holds, checking it each time the given signal
 * fires.
 */
#include "EventWait.h"

#include <QEventLoop>

EventWait::EventWait(std::function<bool()> done)
    : m_done(std::move(done)) {}

void EventWait::until(const QObject* source, const char* signal, std::function<bool()> done) {
    // Checking first avoids entering a loop that no signal might ever end.
    if (done())
        return;
    EventWait wait(std::move(done));
    QEventLoop loop;
    wait.m_loop = &loop;
    QObject::connect(source, signal, &wait, SLOT(check()));
    loop.exec();
}

void EventWait::check() {
    // m_reached stops a second quit when the signal fires again before exec() returns.
    if (!m_reached && m_done()) {
        m_reached = true;
        m_loop->quit();
    }
}
