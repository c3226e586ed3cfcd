#include "modem/PortProblem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const QString ModemManagerName = QStringLiteral("ModemManager");
const QString HeldByModemManagerText =
    QStringLiteral("%1 is in use by ModemManager (process %2). Stop it with: sudo systemctl stop "
                   "ModemManager");
const QString HeldByProgramText = QStringLiteral("%1 is in use by %2 (process %3).");
const QString HeldByParvelText =
    QStringLiteral("%1 is in use by Parvel itself: another window or a sending run has it open.");
const QString HeldByUnknownText = QStringLiteral("%1 is in use by another program.");
const QString PermissionText = QStringLiteral(
    "You may not open %1. Add yourself to the group %2 and log in again: sudo usermod -aG %2 "
    "$USER");
const QString DefaultGroup = QStringLiteral("dialout");

QString programName(pid_t pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

// The process holding an flock on the file with this inode, from /proc/locks lines such as
// "1: FLOCK  ADVISORY  WRITE 812 00:05:13 0 EOF".
pid_t flockOwner(const struct stat& file) {
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return 0;
    const QString wanted = QStringLiteral("%1:%2:%3")
                               .arg(major(file.st_dev), 2, 16, QLatin1Char('0'))
                               .arg(minor(file.st_dev), 2, 16, QLatin1Char('0'))
                               .arg(file.st_ino);
    // Files of /proc show a size of 0, so the whole text is read at once rather than to an end
    // the file claims to be at from the start.
    const QList<QByteArray> lines = locks.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QStringList fields =
            QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A blocked waiter's line carries "->" and owns nothing yet.
        if (fields.size() < 6 || fields.at(1) == QLatin1String("->"))
            continue;
        if (fields.at(1) == QLatin1String("FLOCK") &&
            fields.at(5).compare(wanted, Qt::CaseInsensitive) == 0)
            return fields.at(4).toInt();
    }
    return 0;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    if (S_ISCHR(a.st_mode) && S_ISCHR(b.st_mode))
        return a.st_rdev == b.st_rdev;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A process other than this one with the device open; 0 when none can be seen (processes of
// other users hide their descriptors from non-root callers).
pid_t openerOf(const struct stat& device) {
    const pid_t self = getpid();
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : processes) {
        bool isPid = false;
        const pid_t pid = entry.toInt(&isPid);
        if (!isPid || pid == self)
            continue;
        const QString fdFolder = QStringLiteral("/proc/%1/fd").arg(pid);
        const QStringList descriptors = QDir(fdFolder).entryList(QDir::Files | QDir::System);
        for (const QString& fd : descriptors) {
            struct stat target {};
            const QByteArray link = (fdFolder + QLatin1Char('/') + fd).toLocal8Bit();
            if (stat(link.constData(), &target) == 0 && sameFile(device, target))
                return pid;
        }
    }
    return 0;
}

} // namespace

QString PortProblem::explain(const QString& path, int error) {
    switch (error) {
    case EBUSY:
    case EWOULDBLOCK:
        return inUseText(path, holderOf(path));
    case EACCES:
    case EPERM:
        return permissionText(path);
    default:
        return QString();
    }
}

PortProblem::Holder PortProblem::holderOf(const QString& path) {
    struct stat device {};
    if (stat(path.toLocal8Bit().constData(), &device) != 0)
        return {};
    // The flock is what keeps a device for a program, so its owner is the one to name; a plain
    // opener is named only when nobody holds a lock.
    pid_t pid = flockOwner(device);
    if (pid == 0)
        pid = openerOf(device);
    if (pid == 0)
        return {};
    return {pid, programName(pid)};
}

QString PortProblem::inUseText(const QString& path, const Holder& holder) {
    if (holder.pid == 0)
        return HeldByUnknownText.arg(path);
    if (holder.pid == getpid())
        return HeldByParvelText.arg(path);
    if (holder.name == ModemManagerName)
        return HeldByModemManagerText.arg(path).arg(holder.pid);
    return HeldByProgramText.arg(path, holder.name).arg(holder.pid);
}

QString PortProblem::permissionText(const QString& path) {
    QString groupName = DefaultGroup;
    struct stat device {};
    if (stat(path.toLocal8Bit().constData(), &device) == 0) {
        if (const struct group* owner = getgrgid(device.st_gid))
            groupName = QString::fromLocal8Bit(owner->gr_name);
    }
    return PermissionText.arg(path, groupName);
}
