/*
 * Answers the controllers' UI requests at a terminal. Modal windows go to handlers that the
 * command registered by controller class name. Alerts go to standard error at once, or are held
 * under a mutex until released. Yes/no questions are answered Yes, and file panels, secrets and
 * wait indicators get fixed answers.
 */
#include "TerminalUiServices.h"

#include "Terminal.h"

#include "common/StringHelpers.h"

#include <QObject>

void TerminalUiServices::setModalHandler(const QByteArray& className, ModalHandler handler) {
    // QHash::insert replaces a handler already registered for the same class.
    m_handlers.insert(className, std::move(handler));
}

void TerminalUiServices::holdAlerts() {
    const std::lock_guard lock(m_heldLock);
    m_holding = true;
}

void TerminalUiServices::releaseAlerts(const QString& result) {
    QStringList held;
    {
        const std::lock_guard lock(m_heldLock);
        m_holding = false;
        // The held alerts are taken out under the lock and written after it is released.
        held.swap(m_held);
    }
    for (const QString& text : held) {
        // Held alerts whose trimmed text equals the result are dropped; an empty result drops
        // none.
        if (result.isEmpty() || Trim_Str(text) != result)
            Terminal::note(text);
    }
}

void TerminalUiServices::alert(const QString& text) {
    {
        const std::lock_guard lock(m_heldLock);
        // m_holding is read under the same lock holdAlerts and releaseAlerts use, so an alert is
        // either held or written, never lost between them.
        if (m_holding) {
            m_held << text;
            return;
        }
    }
    Terminal::note(text);
}

bool TerminalUiServices::askYesNo(const QString& text) {
    Terminal::note(text + QStringLiteral(" -> Yes"));
    return true;
}

QString TerminalUiServices::askSecret(const QString& text) {
    // Until allowSecrets is called, every secret is declined with an empty string.
    if (!m_secretsAllowed)
        return QString();
    Terminal::note(text);
    return Terminal::readSecret();
}

int TerminalUiServices::runModal(QObject* controller) {
    const QByteArray className = controller->metaObject()->className();
    const auto handler = m_handlers.constFind(className);
    if (handler == m_handlers.constEnd()) {
        // A window this command does not expect: leave it as the user would with Cancel.
        Terminal::note(QStringLiteral("the window %1 has no terminal form; cancelled")
                           .arg(QString::fromLatin1(className)));
        // 0 is returned as the window's result code for the cancelled window.
        return 0;
    }
    return (*handler)(controller);
}

QString TerminalUiServices::chooseOpenFile(const QStringList&) {
    return QString();
}

QString TerminalUiServices::chooseSaveFile(const QStringList&, const QString&) {
    // This is empty until setSaveFile is called.
    return m_saveFile;
}

bool TerminalUiServices::openWithDefaultApp(const QString&) {
    return false;
}

void TerminalUiServices::showWait(QObject*) {}

void TerminalUiServices::hideWait(QObject*) {}
