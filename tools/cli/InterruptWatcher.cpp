/*
 * Implements the self-pipe handling of Ctrl-C. A file-level pipe is shared between the signal
 * handler, which writes into it, and the watcher, whose notifier on the read end calls readPipe
 * from the event loop.
 */
#include "InterruptWatcher.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int s_pipe[2] = {-1, -1};

void onInterrupt(int) {
    // errno is saved and restored because write may change it while the interrupted code is still
    // relying on it.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
    // The next Ctrl-C is not caught: the user can still end a program that hangs.
    std::signal(SIGINT, SIG_DFL);
    errno = saved;
}

} // namespace

InterruptWatcher::InterruptWatcher(QObject* parent)
    : QObject(parent) {
    // If the pipe cannot be made, no handler is installed and Ctrl-C keeps its default effect.
    // O_NONBLOCK keeps the handler's write from ever blocking and lets readPipe's loop stop once
    // the pipe is empty.
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InterruptWatcher::readPipe);
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

InterruptWatcher::~InterruptWatcher() {
    std::signal(SIGINT, SIG_DFL);
    delete m_notifier;
    for (int& fd : s_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void InterruptWatcher::readPipe() {
    char bytes[16];
    // The pipe is drained completely so the notifier does not fire again for old bytes.
    while (::read(s_pipe[0], bytes, sizeof bytes) > 0) {
    }
    // interruptRequested is emitted at most once per watcher.
    if (m_interrupted)
        return;
    m_interrupted = true;
    emit interruptRequested();
}
