/*
 * Opens the device through DeviceConversation with a one-second check read timeout, then asks
 * Check_Connection for an answer, closing the descriptor after either failure so the caller owns
 * fd only on Ready.
 */
#include "sending/DeviceOpener.h"

#include "devices/DeviceConversation.h"
#include "modem/DIDIDO.h"

namespace {
constexpr double CheckReadTimeoutSeconds = 1.0;
}

DeviceOpener::Result DeviceOpener::open(DIDIDO& engine, const QString& entry, int& fd) {
    fd = -1;
    if (!DeviceConversation::open(engine, entry, CheckReadTimeoutSeconds, fd)) {
        DeviceConversation::close(engine, fd);
        return Result::CannotOpen;
    }
    if (!engine.Check_Connection(fd)) {
        DeviceConversation::close(engine, fd);
        return Result::NoAnswer;
    }
    engine.setM_port_name(entry);
    return Result::Ready;
}
