#pragma once

#include <QString>
#include <QStringList>

class QObject;

// How controllers talk to the user. The application installs the Qt implementation (real
// dialogs); tests install a scripted one that records every text and answers from a script.
// Controllers never touch a widget.
class UiServices {
public:
    virtual ~UiServices();

    // A modal alert with "OK"; text is shown as given.
    virtual void alert(const QString& text) = 0;
    // A modal question with "Yes" and "No"; true on Yes.
    virtual bool askYesNo(const QString& text) = 0;
    // The same question with No as the answer Enter gives: for a Yes that loses the user's data
    // or cannot be taken back. Where there is no Enter to press, it is askYesNo.
    virtual bool askYesNoDefaultNo(const QString& text);
    // A modal question with the given buttons, the first being the answer Enter gives; returns
    // the index of the button pressed. Without buttons of its own an implementation asks Yes or
    // No and answers 0 or 1.
    virtual int askChoice(const QString& text, const QStringList& buttons);
    // A modal question whose answer is typed and never shown (a SIM PIN); "" when cancelled.
    // Declined unless an implementation can ask.
    virtual QString askSecret(const QString& text);
    // Shows the window of a dialog controller modally; returns its result code (1 OK, 0 cancel).
    virtual int runModal(QObject* controller) = 0;
    // File panels; types are file name extensions without the dot. Empty when cancelled.
    virtual QString chooseOpenFile(const QStringList& types) = 0;
    virtual QString chooseSaveFile(const QStringList& types, const QString& suggestedName) = 0;
    // False when the file could not be handed to an application (none is set up for its type).
    virtual bool openWithDefaultApp(const QString& path) = 0;
    // The please-wait sheet over the window of a controller.
    virtual void showWait(QObject* controller) = 0;
    virtual void hideWait(QObject* controller) = 0;
    // How far the work behind the wait sheet has come; callable from any thread. Without it the
    // sheet shows a busy bar.
    virtual void setWaitProgress(QObject* controller, qint64 done, qint64 total);

    static UiServices& instance();
    // Installs the implementation in force; the caller keeps ownership. nullptr restores the
    // silent default (alerts logged, questions answered No, dialogs cancelled).
    static void install(UiServices* services);
};
