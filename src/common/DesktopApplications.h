#pragma once

#include <QString>
#include <QStringList>

// Whether the desktop has an application for a kind of file, found the way desktops find one:
// the associations of the mimeapps.list files and the file types the installed applications'
// .desktop files declare, in the XDG configuration and data folders. Opening a file with no
// such application does nothing visible, so callers ask first and tell the user instead.
class DesktopApplications {
public:
    // False when the type of the file at path (found from its name and content) is known and
    // no installed application is associated with it.
    static bool canOpen(const QString& path);
    // True when an installed application is associated with one of the MIME type names.
    static bool hasApplicationFor(const QStringList& types);

private:
    // The folders that hold .desktop files.
    static QStringList applicationFolders();
    // The mimeapps.list files: per desktop and general, in the configuration and data folders.
    static QStringList associationFiles();
    static bool isInstalled(const QString& desktopId, const QStringList& folders);
    static bool declaresType(const QString& desktopFile, const QStringList& types);
    static bool associatedInstalled(const QString& listFile, const QStringList& types,
                                    const QStringList& folders);
};
