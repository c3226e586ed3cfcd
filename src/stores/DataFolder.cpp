/*
 * Derives every file path of the program from one application folder and creates whatever of that
 * layout is missing. The data folder lies under the application folder, the fixed file names lie
 * in it, and the exclusion index lies one folder deeper. ensureDataFiles creates the data folder
 * first and stops if that fails; it makes the exclusion index only once its folder exists. New
 * folders get owner-only read, write and search rights, and new files owner-only read and write.
 * The resource folder is looked for beside the program first, then in the installed location, then
 * in the source tree.
 */
#include "stores/DataFolder.h"

#include "common/StringHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr auto FolderPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr auto FilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool ensureFolder(const QString& path) {
    // A folder that already exists is accepted as it is; its permissions are not changed.
    if (QFileInfo(path).isDir())
        return true;
    if (!QDir().mkpath(path)) {
        Log_Exception(QStringLiteral("cannot create folder %1").arg(path));
        return false;
    }
    // Only the last folder of the path gets these permissions; any parents mkpath creates keep the
    // default ones. The result of setPermissions is not checked.
    QFile::setPermissions(path, FolderPermissions);
    return true;
}

void ensureFile(const QString& path) {
    // Anything already at the path is left alone and counts as done.
    if (QFileInfo::exists(path))
        return;
    QFile file(path);
    // NewOnly: never truncate a file another process created in the meantime.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        Log_Exception(QStringLiteral("cannot create file %1: %2").arg(path, file.errorString()));
        return;
    }
    file.setPermissions(FilePermissions);
}

} // namespace

DataFolder::DataFolder(const QString& applicationFolder)
    : m_applicationFolder(applicationFolder) {}

QString DataFolder::defaultApplicationFolder() {
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // With XDG_DATA_HOME unset or empty, a home of /home/u gives /home/u/.local/share/parvel.
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return dataHome + QStringLiteral("/parvel");
}

QString DataFolder::resourceFolder() {
    // For a program in /opt/p/bin this is /opt/p/bin/../share/parvel, which cleanPath turns into
    // /opt/p/share/parvel.
    const QString besideProgram =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/parvel");
    if (QFileInfo(besideProgram).isDir())
        return QDir::cleanPath(besideProgram);
    if (QFileInfo(QStringLiteral(PARVEL_INSTALLED_RESOURCES)).isDir())
        return QStringLiteral(PARVEL_INSTALLED_RESOURCES);
    // The last choice is returned without checking that the folder exists.
    return QStringLiteral(PARVEL_SOURCE_RESOURCES);
}

QString DataFolder::dataFolder() const {
    return m_applicationFolder + QStringLiteral("/PARVEL_DATA");
}

QString DataFolder::sentItemsFile() const {
    return dataFolder() + QStringLiteral("/SentItem.TULM");
}

QString DataFolder::templatesFile() const {
    return dataFolder() + QStringLiteral("/Templates.TULM");
}

QString DataFolder::appExclusionFile() const {
    return dataFolder() + QStringLiteral("/AppExclusion.TULM");
}

QString DataFolder::exclusionFolder() const {
    return dataFolder() + QStringLiteral("/Exclusion");
}

QString DataFolder::exclusionIndexFile() const {
    return exclusionFolder() + QStringLiteral("/ExListIndex.TULM");
}

bool DataFolder::createApplicationFolder() const {
    return ensureFolder(m_applicationFolder);
}

void DataFolder::ensureDataFiles() const {
    if (!ensureFolder(dataFolder()))
        return;
    ensureFile(sentItemsFile());
    ensureFile(templatesFile());
    ensureFile(appExclusionFile());
    if (ensureFolder(exclusionFolder()))
        ensureFile(exclusionIndexFile());
}
