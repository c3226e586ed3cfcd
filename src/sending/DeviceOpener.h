#pragma once

#include <QString>

class DIDIDO;

// Opens one selected device on an engine and checks that it answers AT commands: the check the
// Send command makes on the main window's engine, and the opening of each device on its slot at
// the start of a run. DeviceConversation::close ends the conversation.
class DeviceOpener {
public:
    enum class Result { Ready, CannotOpen, NoAnswer };

    // On Ready the engine's port is open on entry (its descriptor in fd) and the engine's port
    // name is entry; otherwise nothing is left open.
    static Result open(DIDIDO& engine, const QString& entry, int& fd);
};
