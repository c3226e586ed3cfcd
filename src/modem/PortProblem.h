#pragma once

#include <QString>

#include <sys/types.h>

// Why a serial device could not be opened, in words a user can act on: the program that holds
// it (found through /proc), or the group the user must join to open it. Windows and the command
// line add these texts to their own messages.
class PortProblem {
public:
    struct Holder {
        pid_t pid = 0;
        QString name; // the program's name, as the kernel knows it
    };

    // The text for an open of path that failed with error (an errno value); "" when the cause
    // is not one of those (the device is missing, or refused its set-up).
    static QString explain(const QString& path, int error);

    // The process that holds path: the owner of an flock on it, else a process with it open
    // other than this one; pid 0 when none can be seen.
    static Holder holderOf(const QString& path);
    // The text for a device held by holder; "in use by another program" when pid is 0.
    static QString inUseText(const QString& path, const Holder& holder);
    // The text for a device the user may not open.
    static QString permissionText(const QString& path);
};
