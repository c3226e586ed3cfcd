#pragma once

#include <QString>

class DIDIDO;

// How the device windows start and end a conversation with one device on their own engine:
// probe the device (it must be there and free), let the probe go, open the engine's port object
// on the path with a read time-out, and at the end close everything again.
class DeviceConversation {
public:
    // False when the probe refuses the device or the port does not open; fd receives the port's
    // descriptor for the engine's commands.
    static bool open(DIDIDO& engine, const QString& path, double readTimeoutSeconds, int& fd);
    // Closes and drops the engine's port object and the descriptor held.
    static void close(DIDIDO& engine, int fd);
};
