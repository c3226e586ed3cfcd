#include "sending/DeviceOpener.h"

#include "modem/DIDIDO.h"

namespace {
constexpr double CheckReadTimeoutSeconds = 1.0;
}

DeviceOpener::Result DeviceOpener::open(DIDIDO& engine, const QString& entry, int& fd) {
    fd = engine.OpenSerialPort(entry);
    if (fd == -1)
        return Result::CannotOpen;
    engine.CloseSerialPort(fd);
    if (!engine.port() || !engine.port()->isOpen()) {
        engine.initPort_with_decp(entry, fd);
        if (engine.port())
            engine.port()->setReadTimeout(CheckReadTimeoutSeconds);
    }
    if (!engine.Check_Connection(fd)) {
        close(engine, fd);
        return Result::NoAnswer;
    }
    engine.setM_port_name(entry);
    return Result::Ready;
}

void DeviceOpener::close(DIDIDO& engine, int fd) {
    if (engine.port() && engine.port()->isOpen())
        engine.port()->close();
    engine.setPort(nullptr);
    engine.CloseSerialPort(fd);
}
