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
    // text followed by why the engine could not open its device (the program holding it, the
    // group to join), when that is known.
    static QString withOpenProblem(const QString& text, const DIDIDO& engine,
                                   const QString& separator = QStringLiteral("\n\n"));
    // Closes and drops the engine's port object and the descriptor held.
    static void close(DIDIDO& engine, int fd);
};
