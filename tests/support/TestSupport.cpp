/*
 * Helpers shared by the tests: an event-pumping wait for a condition, a child process that holds a
 * device's flock, screenshots written to an output folder, and whole-file reads and writes.
 * waitUntil does the polling, and holdWithFlock relies on it to see the lock actually taken.
 */
#include "support/TestSupport.h"

#include "modem/PortProblem.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QThread>
#include <QWidget>

namespace TestSupport {

bool waitUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
    QDeadlineTimer deadline(timeout);
    while (!pred()) {
        // After the deadline the predicate gets one last look, so a condition met during the final
        // sleep still counts.
        if (deadline.hasExpired())
            return pred();
        // Each round processes events for up to 20 ms, then sleeps 2 ms so the loop does not spin.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

bool holdWithFlock(QProcess& holder, const QString& device) {
    // flock keeps the lock for as long as sleep runs (60 s), or until the test ends the process.
    holder.start(QStringLiteral("flock"), {QStringLiteral("--exclusive"), device,
                                           QStringLiteral("sleep"), QStringLiteral("60")});
    return holder.waitForStarted() &&
           waitUntil([&] { return PortProblem::holderOf(device).pid == holder.processId(); });
}

QString saveScreenshot(QWidget* widget, const QString& name) {
    QString folder = qEnvironmentVariable("PARVEL_TEST_OUTPUT");
    // Without PARVEL_TEST_OUTPUT, the pictures go under the current directory.
    if (folder.isEmpty())
        folder = QDir::currentPath() + QStringLiteral("/test-output");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    widget->grab().save(path);
    return path;
}

QString saveScreenshotOver(QWidget* window, QWidget* dialog, const QString& name) {
    // Widgets scheduled with deleteLater are deleted before the window is grabbed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QPixmap screen = window->grab();
    QPainter painter(&screen);
    // The dialog is centred: a 400×300 dialog over an 800×600 window is drawn at (200, 150).
    painter.drawPixmap((screen.width() - dialog->width()) / 2,
                       (screen.height() - dialog->height()) / 2, dialog->grab());
    painter.end();
    // The composed pixmap is put into a label so that saveScreenshot can grab and save it like any
    // other widget.
    QLabel picture;
    picture.setPixmap(screen);
    picture.resize(screen.size());
    return saveScreenshot(&picture, name);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A file that cannot be opened is left as it was, and no error is reported.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

} // namespace TestSupport
