#pragma once

#include <QString>
#include <QStringList>

// The folder where running virtual modems register their ports, so that a scan finds them
// beside the real serial devices: $XDG_RUNTIME_DIR/parvel/ports, or /tmp/parvel-<uid>/ports
// when there is no runtime folder. Each entry is a symlink named after the port whose target is
// the pseudo-terminal's path.
class VirtualPorts {
public:
    static QString folder();
    // Creates the folder (private to the user) and a symlink name -> target; false on failure.
    static bool registerPort(const QString& name, const QString& target);
    static void unregisterPort(const QString& name);
    // Full paths of the registered links whose target still exists, sorted.
    static QStringList registeredPorts();
};
