#pragma once

#include "common/UiServices.h"

#include <QHash>

#include <functional>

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

    void alert(const QString& text) override;
    bool askYesNo(const QString& text) override;
    int runModal(QObject* controller) override;
    QString chooseOpenFile(const QStringList& types) override;
    QString chooseSaveFile(const QStringList& types, const QString& suggestedName) override;
    bool openWithDefaultApp(const QString& path) override;
    void showWait(QObject* controller) override;
    void hideWait(QObject* controller) override;

private:
    QHash<QByteArray, ModalHandler> m_handlers;
    QString m_saveFile;
};
