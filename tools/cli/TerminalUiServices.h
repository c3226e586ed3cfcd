#pragma once

#include "common/UiServices.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <mutex>

// How the controllers talk to a user at a terminal: alerts and questions go to standard error,
// every question is answered Yes (the command line's flags decided beforehand what the user
// wants), and a modal window is "shown" by the handler the running command registered for its
// controller class, which drives the controller as a user at the window would.
class TerminalUiServices final : public UiServices {
public:
    // Returns the window's result code.
    using ModalHandler = std::function<int(QObject* controller)>;

    // Main thread only, before the window opens.
    void setModalHandler(const QByteArray& className, ModalHandler handler);
    // What the save panel answers: the file the command line was given.
    void setSaveFile(const QString& path) { m_saveFile = path; }
    // Alerts wait from holdAlerts until releaseAlerts, which writes them all except the ones
    // that only repeat the command's result: that goes to standard output, once.
    void holdAlerts();
    void releaseAlerts(const QString& result);

    void alert(const QString& text) override;
    bool askYesNo(const QString& text) override;
    // Read from the terminal without echo once allowSecrets() was called; otherwise declined,
    // because a scan or a send must never stop to wait for typing.
    QString askSecret(const QString& text) override;
    void allowSecrets() { m_secretsAllowed = true; }
    int runModal(QObject* controller) override;
    QString chooseOpenFile(const QStringList& types) override;
    QString chooseSaveFile(const QStringList& types, const QString& suggestedName) override;
    bool openWithDefaultApp(const QString& path) override;
    void showWait(QObject* controller) override;
    void hideWait(QObject* controller) override;

private:
    QHash<QByteArray, ModalHandler> m_handlers;
    QString m_saveFile;
    std::mutex m_heldLock; // alerts come from worker threads too
    bool m_holding = false;
    QStringList m_held;
    bool m_secretsAllowed = false;
};
