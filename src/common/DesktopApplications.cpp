/*
 * Decides whether the desktop has an application able to open a file, without launching anything.
 * canOpen turns the file into a MIME type name plus its aliases, and hasApplicationFor searches
 * two sources in turn: first the mimeapps.list association files, whose listed desktop ids must
 * exist in an applications folder, then every .desktop file under those folders that declares one
 * of the types. Every folder comes from the XDG environment variables, with the standard defaults
 * when a variable is unset or empty. Files that cannot be read are treated as holding no match.
 */
#include "common/DesktopApplications.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMimeDatabase>
#include <QTextStream>

namespace {

// Used both as the glob for scanning folders and as the suffix a desktop id must carry to count as
// installed.
const QString DesktopSuffix = QStringLiteral(".desktop");

// An empty variable counts as unset, so an exported but blank variable still falls back to the
// default.
QString environmentFolder(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

// Empty parts are dropped: "/a::/b" gives ["/a", "/b"], and a stray colon never adds the current
// folder.
QStringList environmentFolders(const char* name, const QString& fallback) {
    return environmentFolder(name, fallback).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

QString dataHome() {
    return environmentFolder("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
}

QStringList dataDirs() {
    return environmentFolders("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
}

// The values of a "key=value;value;" line when its key is one of keys; empty otherwise.
QStringList valuesFor(const QString& line, const QStringList& keys) {
    // Example: "MimeType=text/plain;image/png;" with keys ["MimeType"] gives ["text/plain",
    // "image/png"], and the trailing ";" adds no empty value. A line with no "=", or with another
    // key, gives an empty list.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0 || !keys.contains(line.left(equals).trimmed()))
        return {};
    return line.mid(equals + 1).trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

} // namespace

bool DesktopApplications::canOpen(const QString& path) {
    // The type is found from both the name and the content, so a file with a misleading extension
    // may still resolve.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    // A type this machine cannot tell is left to the desktop to try.
    if (!type.isValid() || type.isDefault())
        return true;
    // Aliases are included because a list or desktop file may name a type by an older alias.
    return hasApplicationFor(QStringList{type.name()} + type.aliases());
}

bool DesktopApplications::hasApplicationFor(const QStringList& types) {
    // The folder list is built once and shared by both passes.
    const QStringList folders = applicationFolders();
    for (const QString& listFile : associationFiles()) {
        if (associatedInstalled(listFile, types, folders))
            return true;
    }
    // Second pass, reached only when no association matched: a recursive scan of every .desktop
    // file, which costs more than reading the lists.
    for (const QString& folder : folders) {
        QDirIterator it(folder, {QLatin1Char('*') + DesktopSuffix}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            if (declaresType(it.next(), types))
                return true;
        }
    }
    return false;
}

QStringList DesktopApplications::applicationFolders() {
    // The user's folder comes first, then each system folder in the order the variable gives.
    QStringList folders{dataHome() + QStringLiteral("/applications")};
    for (const QString& dir : dataDirs())
        folders << dir + QStringLiteral("/applications");
    return folders;
}

QStringList DesktopApplications::associationFiles() {
    // In each configuration folder the desktop-specific lists precede the general one, and the
    // user's configuration precedes the system's. Example: XDG_CURRENT_DESKTOP "KDE:GNOME" adds
    // kde-mimeapps.list and gnome-mimeapps.list before mimeapps.list.
    QStringList configFolders{
        environmentFolder("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"))};
    configFolders += environmentFolders("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP")
                                     .toLower()
                                     .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QStringList files;
    for (const QString& folder : configFolders) {
        for (const QString& desktop : desktops)
            files << folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        files << folder + QStringLiteral("/mimeapps.list");
    }
    // The data-folder lists come last.
    for (const QString& folder : applicationFolders())
        files << folder + QStringLiteral("/mimeapps.list");
    return files;
}

bool DesktopApplications::isInstalled(const QString& desktopId, const QStringList& folders) {
    // An id without the ".desktop" suffix is never counted as installed.
    if (!desktopId.endsWith(DesktopSuffix))
        return false;
    // "kde-okular.desktop" may stand for "kde/okular.desktop".
    QString nested = desktopId;
    // Every "-" is replaced, so both the flat and the fully nested path are tried, and nothing in
    // between.
    nested.replace(QLatin1Char('-'), QLatin1Char('/'));
    for (const QString& folder : folders) {
        if (QFile::exists(folder + QLatin1Char('/') + desktopId) ||
            QFile::exists(folder + QLatin1Char('/') + nested))
            return true;
    }
    return false;
}

bool DesktopApplications::declaresType(const QString& desktopFile, const QStringList& types) {
    QFile file(desktopFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    bool inEntry = false;
    bool declared = false;
    bool hidden = false;
    for (QString line; in.readLineInto(&line);) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Only keys under [Desktop Entry] count; any later group header ends the entry, so
            // keys of action groups are ignored.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry)
            continue;
        // Scanning continues after a match, because a later "Hidden=true" still rules the file
        // out.
        for (const QString& value : valuesFor(line, {QStringLiteral("MimeType")}))
            declared = declared || types.contains(value.trimmed());
        // A hidden entry is one the user or the system deleted.
        if (valuesFor(line, {QStringLiteral("Hidden")}).value(0) == QLatin1String("true"))
            hidden = true;
    }
    return declared && !hidden;
}

bool DesktopApplications::associatedInstalled(const QString& listFile, const QStringList& types,
                                              const QStringList& folders) {
    QFile file(listFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    bool inAssociations = false;
    for (QString line; in.readLineInto(&line);) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Only these two sections name usable applications; the lines of any other section are
            // skipped.
            inAssociations = line == QLatin1String("[Default Applications]") ||
                             line == QLatin1String("[Added Associations]");
            continue;
        }
        if (!inAssociations)
            continue;
        // The line's key is itself a type, so "text/plain=a.desktop;b.desktop" matches when
        // text/plain is asked for, and the first installed id wins.
        for (const QString& id : valuesFor(line, types)) {
            if (isInstalled(id.trimmed(), folders))
                return true;
        }
    }
    return false;
}
