/*
 * Asks the desktop's xdg-mime tool which application handles a file's MIME type, and treats any
 * failure to ask as an application being set up.
 */
#include "common/ui/DefaultApplication.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr int QueryTimeoutMs = 3000;

} // namespace

bool DefaultApplication::isSetUpFor(const QString& path) {
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // Without xdg-mime on the path the answer cannot be had, so it is true.
    if (query.isEmpty())
        return true;
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!process.waitForFinished(QueryTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        // A query that timed out or failed is killed and waited for, so no child process is left
        // running.
        process.kill();
        process.waitForFinished();
        return true;
    }
    // Empty output means no application is named for the type.
    return !process.readAllStandardOutput().trimmed().isEmpty();
}
