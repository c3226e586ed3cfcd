#include "stores/StoreFile.h"

#include "common/StringHelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <memory>

namespace {

constexpr auto StoreFilePermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// One lock per store file for the whole process; the locks live as long as the process.
std::mutex& lockFor(const QString& path) {
    static std::mutex registryLock;
    static QHash<QString, std::shared_ptr<std::mutex>> locks;
    const QString key = QFileInfo(path).absoluteFilePath();
    std::lock_guard guard(registryLock);
    std::shared_ptr<std::mutex>& lock = locks[key];
    if (!lock)
        lock = std::make_shared<std::mutex>();
    return *lock;
}

} // namespace

const QString StoreFile::LineFeedMarker = QStringLiteral("|AP*|DX/");

QString StoreFile::escapeLineFeeds(const QString& text) {
    return Replace_Str(text, QStringLiteral("\n"), LineFeedMarker);
}

QString StoreFile::unescapeLineFeeds(const QString& text) {
    return Replace_Str(text, LineFeedMarker, QStringLiteral("\n"));
}

StoreFile::StoreFile(const DataFolder& folder, const QString& path)
    : m_folder(folder)
    , m_path(path)
    , m_lock(&lockFor(path)) {}

QString StoreFile::readText() const {
    std::lock_guard guard(*m_lock);
    return readTextLocked();
}

bool StoreFile::append(const QByteArray& bytes) const {
    std::lock_guard guard(*m_lock);
    return appendLocked(bytes);
}

StoreFile::AppendOutcome
StoreFile::appendUnlessPresent(const QByteArray& bytes,
                               const std::function<bool(const QString&)>& present) const {
    std::lock_guard guard(*m_lock);
    if (present(readTextLocked()))
        return AppendOutcome::NotNeeded;
    return appendLocked(bytes) ? AppendOutcome::Appended : AppendOutcome::Failed;
}

bool StoreFile::rewrite(const QByteArray& bytes) const {
    std::lock_guard guard(*m_lock);
    m_folder.ensureDataFiles();
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        Log_Exception(QStringLiteral("cannot write %1: %2").arg(m_path, file.errorString()));
        return false;
    }
    file.setPermissions(StoreFilePermissions);
    // The explicit flush matters: commit() alone can publish a file whose buffered tail could
    // not be written (a full disk, a file-size limit).
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        Log_Exception(QStringLiteral("cannot write %1: %2").arg(m_path, file.errorString()));
        file.cancelWriting();
        return false;
    }
    return true;
}

QString StoreFile::readTextLocked() const {
    QFile file(m_path);
    if (!file.exists())
        return QString();
    if (!file.open(QIODevice::ReadOnly)) {
        Log_Exception(QStringLiteral("cannot read %1: %2").arg(m_path, file.errorString()));
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

bool StoreFile::appendLocked(const QByteArray& bytes) const {
    m_folder.ensureDataFiles();
    // Unbuffered append mode: the whole record goes to the end of the file in one write, which
    // also keeps records whole against another process appending to the same file.
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        Log_Exception(QStringLiteral("cannot append to %1: %2").arg(m_path, file.errorString()));
        return false;
    }
    const qint64 sizeBefore = file.size();
    if (file.write(bytes) != bytes.size()) {
        Log_Exception(QStringLiteral("cannot append to %1: %2").arg(m_path, file.errorString()));
        // A partial record would glue itself to the next one; only this record may be lost.
        file.resize(sizeBefore);
        return false;
    }
    return true;
}
