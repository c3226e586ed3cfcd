#pragma once

#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <functional>

class QProcess;
class QWidget;

namespace TestSupport {

// Processes events until pred holds or the time-out passes; returns pred's last value.
bool waitUntil(const std::function<bool()>& pred,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Saves a picture of the widget as <build>/test-output/<name>.png; returns the path.
QString saveScreenshot(QWidget* widget, const QString& name);
// The same of a dialog drawn in the middle of the window it is shown over, as the user sees them.
QString saveScreenshotOver(QWidget* window, QWidget* dialog, const QString& name);

// Starts another program that takes the device's flock and keeps it, as ModemManager keeps the
// modems it found; true once the lock is seen held by that program.
bool holdWithFlock(QProcess& holder, const QString& device);

// Bytes of a file, empty when it cannot be read.
QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace TestSupport
