/*
 * Keeps named links to serial ports in a per-user folder. registerPort creates the folder and
 * replaces any link of the same name, unregisterPort removes a link, and registeredPorts lists
 * links whose targets still exist. All three share the path from folder(), so they agree on where
 * the links are.
 */
#include "modem/VirtualPorts.h"

#include "common/StringHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

QString VirtualPorts::folder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/parvel/ports");
    // With no usable runtime folder, the user's id in the path keeps two users' links apart.
    return QStringLiteral("/tmp/parvel-%1/ports").arg(getuid());
}

bool VirtualPorts::registerPort(const QString& name, const QString& target) {
    const QString dir = folder();
    if (!QDir().mkpath(dir)) {
        Log_Exception(QStringLiteral("cannot create %1").arg(dir));
        return false;
    }
    // Read, write and enter rights go to the owner only.
    QFile::setPermissions(dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString link = dir + QLatin1Char('/') + name;
    // Done first because QFile::link does not replace an existing link; it would fail instead.
    QFile::remove(link);
    if (!QFile::link(target, link)) {
        Log_Exception(QStringLiteral("cannot register %1 as %2").arg(target, link));
        return false;
    }
    return true;
}

void VirtualPorts::unregisterPort(const QString& name) {
    QFile::remove(folder() + QLatin1Char('/') + name);
}

QStringList VirtualPorts::registeredPorts() {
    QStringList ports;
    const QDir dir(folder());
    // System is included so that links are listed whether or not their target still exists.
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        // A link left behind by a simulator that was killed points nowhere: skip it.
        if (entry.isSymLink() && QFileInfo::exists(entry.symLinkTarget()))
            ports << entry.absoluteFilePath();
    }
    return ports;
}
