/*
 * Implements the user-interface interface with Qt message boxes, input and file dialogs, desktop
 * services and wait sheets. Each call goes through onMainThread or UiThread, so widgets are built
 * on the main thread while the calling thread waits for the answer. Dialog views are built per
 * controller class from factories registered by class name, and bindView and runModal record which
 * window shows a controller so parentFor can place wait sheets over it. Wait sheets live in
 * m_waitSheets from showWait until hideWait.
 */
#include "common/ui/QtUiServices.h"

#include "common/DesktopApplications.h"
#include "common/StringHelpers.h"
#include "common/UiThread.h"
#include "common/ui/WaitSheet.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

// Builds a file dialog filter: types "csv" and "txt" give "Files (*.csv *.txt)".
QString filterFor(const QStringList& types) {
    QStringList patterns;
    for (const QString& type : types)
        patterns << QStringLiteral("*.") + type;
    return QStringLiteral("Files (%1)").arg(patterns.join(QLatin1Char(' ')));
}

// Runs fn on the main thread and returns its result; T must be default-constructible and
// assignable.
template <typename T>
T onMainThread(const std::function<T()>& fn) {
    T result{};
    // Capturing result by reference holds because postAndWait returns only after the lambda has
    // run.
    UiThread::postAndWait([&] { result = fn(); });
    return result;
}

} // namespace

void QtUiServices::registerView(const char* controllerClassName, ViewFactory factory) {
    // Keyed by the controller's meta-object class name, which runModal looks up; a second
    // registration under one name replaces the first.
    m_factories.insert(QByteArray(controllerClassName), std::move(factory));
}

void QtUiServices::bindView(QObject* controller, QWidget* view) {
    m_views.insert(controller, view);
}

// A bound view is used only while visible; otherwise the active window, which may be null.
QWidget* QtUiServices::parentFor(QObject* controller) const {
    if (controller) {
        const auto view = m_views.value(controller);
        if (view && view->isVisible())
            return view;
    }
    return QApplication::activeWindow();
}

void QtUiServices::alert(const QString& text) {
    // The bool result exists only because onMainThread needs a result type; it is discarded.
    onMainThread<bool>([&] {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Parvel"), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.exec();
        return true;
    });
}

bool QtUiServices::askYesNo(const QString& text) {
    return question(text, true);
}

bool QtUiServices::askYesNoDefaultNo(const QString& text) {
    return question(text, false);
}

bool QtUiServices::question(const QString& text, bool yesIsDefault) {
    return onMainThread<bool>([&] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Parvel"), text,
                        QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
        // askYesNo passes true and askYesNoDefaultNo false, so only the button Enter presses
        // differs.
        box.setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    });
}

int QtUiServices::askChoice(const QString& text, const QStringList& buttons) {
    return onMainThread<int>([&] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Parvel"), text,
                        QMessageBox::NoButton, QApplication::activeWindow());
        QList<QAbstractButton*> shown;
        // The first title gets the accept role and every later one the reject role.
        for (const QString& title : buttons)
            shown << box.addButton(title, shown.isEmpty() ? QMessageBox::AcceptRole
                                                          : QMessageBox::RejectRole);
        if (!shown.isEmpty())
            box.setDefaultButton(qobject_cast<QPushButton*>(shown.first()));
        box.exec();
        // The position of the clicked button among those added; -1 when clickedButton is none of
        // them.
        return int(shown.indexOf(box.clickedButton()));
    });
}

QString QtUiServices::askSecret(const QString& text) {
    return onMainThread<QString>([&] {
        // Password echo hides the typed text; getText gives an empty string when cancelled.
        return QInputDialog::getText(QApplication::activeWindow(), QStringLiteral("Parvel"), text,
                                     QLineEdit::Password);
    });
}

int QtUiServices::runModal(QObject* controller) {
    return onMainThread<int>([&] {
        // Chosen by the controller's class name, matching the name given to registerView.
        const auto factory = m_factories.value(controller->metaObject()->className());
        if (!factory) {
            Log_Exception(QStringLiteral("no window for %1")
                              .arg(QString::fromLatin1(controller->metaObject()->className())));
            // A controller class with no registered view is logged and treated as cancelled.
            return 0;
        }
        QDialog* dialog = factory(controller, QApplication::activeWindow());
        // Bound for the duration of exec, so wait sheets the controller shows meanwhile cover this
        // dialog.
        bindView(controller, dialog);
        const int result = dialog->exec();
        // Once exec returns the binding ends and the dialog is deleted here; the result is
        // QDialog's code, 1 on accept and 0 on reject.
        m_views.remove(controller);
        delete dialog;
        return result;
    });
}

QString QtUiServices::chooseOpenFile(const QStringList& types) {
    return onMainThread<QString>([&] {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(),
                                            filterFor(types));
    });
}

QString QtUiServices::chooseSaveFile(const QStringList& types, const QString& suggestedName) {
    return onMainThread<QString>([&] {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), suggestedName,
                                            filterFor(types));
    });
}

bool QtUiServices::openWithDefaultApp(const QString& path) {
    // With no application for the file's type the desktop opens nothing and says nothing, and
    // the request still counts as made.
    if (!DesktopApplications::canOpen(path))
        return false;
    return onMainThread<bool>([&] { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
}

void QtUiServices::showWait(QObject* controller) {
    UiThread::postAndWait([this, controller] {
        QWidget* parent = parentFor(controller);
        // No window to cover, or a sheet already up for this controller: a second showWait adds
        // nothing.
        if (!parent || m_waitSheets.value(controller))
            return;
        // As a child of parent the sheet also goes when the window is deleted, and the QPointer in
        // m_waitSheets then reads null.
        auto* sheet = new WaitSheet(parent);
        m_waitSheets.insert(controller, sheet);
        sheet->showOver(parent);
    });
}

void QtUiServices::setWaitProgress(QObject* controller, qint64 done, qint64 total) {
    // Queued without waiting, so a worker reporting progress is not held up; a report arriving
    // after hideWait finds no sheet and is dropped.
    UiThread::post([this, controller, done, total] {
        if (auto sheet = m_waitSheets.value(controller))
            sheet->setProgress(done, total);
    });
}

void QtUiServices::hideWait(QObject* controller) {
    UiThread::postAndWait([this, controller] {
        // take removes the entry so a later showWait builds a fresh sheet; deleteLater leaves
        // deletion to the event loop.
        if (auto sheet = m_waitSheets.take(controller))
            sheet->deleteLater();
    });
}
