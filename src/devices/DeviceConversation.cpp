/*
 * Opens and closes a modem engine's serial port for one conversation, and appends the engine's
 * open problem to a message.
 */
#include "devices/DeviceConversation.h"

#include "modem/DIDIDO.h"

bool DeviceConversation::open(DIDIDO& engine, const QString& path, double readTimeoutSeconds,
                              int& fd) {
    // The probe open fails when its descriptor is negative, and then nothing more is tried.
    const int probe = engine.OpenSerialPort(path);
    if (probe < 0)
        return false;
    engine.CloseSerialPort(probe);
    // A port left open on this path is reused; one on another device is closed and replaced.
    engine.initPort_with_decp(path, fd);
    if (!engine.port() || !engine.port()->isOpen())
        return false;
    // fd is replaced by the port's own descriptor, which close later receives.
    fd = engine.port()->fileDescriptor();
    engine.port()->setReadTimeout(readTimeoutSeconds);
    return true;
}

QString DeviceConversation::withOpenProblem(const QString& text, const DIDIDO& engine,
                                            const QString& separator) {
    const QString problem = engine.openProblem();
    return problem.isEmpty() ? text : text + separator + problem;
}

void DeviceConversation::close(DIDIDO& engine, int fd) {
    if (engine.port() && engine.port()->isOpen())
        engine.port()->close();
    // The engine's port is detached even when it was already closed.
    engine.setPort(nullptr);
    engine.CloseSerialPort(fd);
}
