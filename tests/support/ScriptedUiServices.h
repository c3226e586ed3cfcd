#pragma once

#include "common/UiServices.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <functional>
#include <mutex>

// The user as a script: records every alert and question in order, answers questions from a
// queue (then with defaultAnswer), and runs modal dialogs through a test's handler, which
// presses the dialog controller's buttons and returns its result code. Thread safe.
class ScriptedUiServices final : public UiServices {
public:
    enum class Kind {
        Alert,
        Question,
        Secret,
        Modal,
        OpenFile,
        SaveFile,
        OpenApp,
        ShowWait,
        HideWait,
        WaitProgress
    };
    struct Event {
        Kind kind;
        QString text;
        bool enterAnswersNo = false; // a question whose default button is No
    };

    ScriptedUiServices();           // installs itself
    ~ScriptedUiServices() override; // restores the silent default

    void answerQuestions(std::initializer_list<bool> answers);
    void setDefaultAnswer(bool yes) { m_defaultAnswer = yes; }
    // The buttons pressed for askChoice questions, in order (0 the first button); once they are
    // used up such a question takes the next Yes/No answer as button 0 or 1.
    void answerChoices(std::initializer_list<int> buttons);
    // What the secret questions are answered, in order; "" (cancel) once they are used up.
    void answerSecrets(const QStringList& answers);
    void setModalHandler(std::function<int(QObject*)> handler);
    void setOpenFile(const QString& path) { m_openFile = path; }
    void setSaveFile(const QString& path) { m_saveFile = path; }
    // Whether a file handed to the desktop finds an application (it does unless told).
    void setOpenAppResult(bool opened) { m_openAppResult = opened; }

    QList<Event> events() const;
    QStringList alerts() const;
    QStringList questions() const;
    // Every alert and question text, in order.
    QStringList texts() const;
    void clear();

    void alert(const QString& text) override;
    bool askYesNo(const QString& text) override;
    bool askYesNoDefaultNo(const QString& text) override;
    int askChoice(const QString& text, const QStringList& buttons) override;
    QString askSecret(const QString& text) override;
    int runModal(QObject* controller) override;
    QString chooseOpenFile(const QStringList& types) override;
    QString chooseSaveFile(const QStringList& types, const QString& suggestedName) override;
    bool openWithDefaultApp(const QString& path) override;
    void showWait(QObject* controller) override;
    void hideWait(QObject* controller) override;
    // Recorded as "done/total".
    void setWaitProgress(QObject* controller, qint64 done, qint64 total) override;

private:
    void record(Kind kind, const QString& text, bool enterAnswersNo = false);
    bool answer(const QString& text, bool enterAnswersNo);
    QStringList textsOf(std::initializer_list<Kind> kinds) const;

    mutable std::mutex m_mutex;
    QList<Event> m_events;
    std::deque<bool> m_answers;
    std::deque<int> m_choices;
    QStringList m_secrets;
    bool m_defaultAnswer = false;
    std::function<int(QObject*)> m_modalHandler;
    QString m_openFile;
    QString m_saveFile;
    bool m_openAppResult = true;
};
