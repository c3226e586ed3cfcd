/*
 * Stands in for the user in tests: each UiServices call appends an Event to one list and answers
 * from what the test queued beforehand. Yes/No questions take answers from m_answers and then from
 * m_defaultAnswer, askChoice takes button numbers from m_choices first, secrets come from
 * m_secrets, and modal dialogs go to the test's handler. One mutex guards the queues and the event
 * list. The constructor installs the object as the program's UiServices, and the destructor
 * installs nullptr in its place.
 */
#include "support/ScriptedUiServices.h"

#include <QObject>

ScriptedUiServices::ScriptedUiServices() {
    UiServices::install(this);
}

ScriptedUiServices::~ScriptedUiServices() {
    UiServices::install(nullptr);
}

void ScriptedUiServices::answerQuestions(std::initializer_list<bool> answers) {
    std::lock_guard lock(m_mutex);
    // Answers are appended to whatever is still queued, so two calls make one queue in call order.
    m_answers.insert(m_answers.end(), answers.begin(), answers.end());
}

void ScriptedUiServices::setModalHandler(std::function<int(QObject*)> handler) {
    std::lock_guard lock(m_mutex);
    m_modalHandler = std::move(handler);
}

QList<ScriptedUiServices::Event> ScriptedUiServices::events() const {
    std::lock_guard lock(m_mutex);
    return m_events;
}

QStringList ScriptedUiServices::textsOf(std::initializer_list<Kind> kinds) const {
    std::lock_guard lock(m_mutex);
    QStringList texts;
    for (const Event& event : m_events) {
        // An event counts when its kind is any of the kinds asked for, and the events keep the
        // order in which they were recorded.
        if (std::find(kinds.begin(), kinds.end(), event.kind) != kinds.end())
            texts << event.text;
    }
    return texts;
}

QStringList ScriptedUiServices::alerts() const {
    return textsOf({Kind::Alert});
}

QStringList ScriptedUiServices::questions() const {
    return textsOf({Kind::Question});
}

QStringList ScriptedUiServices::texts() const {
    return textsOf({Kind::Alert, Kind::Question});
}

void ScriptedUiServices::clear() {
    std::lock_guard lock(m_mutex);
    m_events.clear();
}

void ScriptedUiServices::record(Kind kind, const QString& text, bool enterAnswersNo) {
    std::lock_guard lock(m_mutex);
    m_events.append({kind, text, enterAnswersNo});
}

void ScriptedUiServices::alert(const QString& text) {
    record(Kind::Alert, text);
}

bool ScriptedUiServices::askYesNo(const QString& text) {
    return answer(text, false);
}

bool ScriptedUiServices::askYesNoDefaultNo(const QString& text) {
    return answer(text, true);
}

void ScriptedUiServices::answerChoices(std::initializer_list<int> buttons) {
    std::lock_guard lock(m_mutex);
    m_choices.insert(m_choices.end(), buttons);
}

int ScriptedUiServices::askChoice(const QString& text, const QStringList& buttons) {
    {
        std::lock_guard lock(m_mutex);
        // For example, with buttons {"Save","Discard","Cancel"} a queued 2 returns 2, while a
        // queued 3 returns -1 because there is no such button.
        if (!m_choices.empty()) {
            const int choice = m_choices.front();
            m_choices.pop_front();
            // The event is appended directly because m_mutex is already held here, and record()
            // would try to lock it a second time.
            m_events.append({Kind::Question, text});
            return choice < buttons.size() ? choice : -1;
        }
    }
    // With no scripted button left, the lock is released first because answer() locks on its own;
    // Yes becomes button 0 and No becomes button 1.
    return answer(text, false) ? 0 : 1;
}

bool ScriptedUiServices::answer(const QString& text, bool enterAnswersNo) {
    // record() takes and releases the mutex itself, so the lock for the queue is taken only
    // afterwards; std::mutex is not recursive.
    record(Kind::Question, text, enterAnswersNo);
    std::lock_guard lock(m_mutex);
    if (m_answers.empty())
        return m_defaultAnswer;
    const bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void ScriptedUiServices::answerSecrets(const QStringList& answers) {
    std::lock_guard lock(m_mutex);
    m_secrets += answers;
}

QString ScriptedUiServices::askSecret(const QString& text) {
    record(Kind::Secret, text);
    std::lock_guard lock(m_mutex);
    // Once the queue is empty, the answer is an empty string, which callers take as cancel.
    return m_secrets.isEmpty() ? QString() : m_secrets.takeFirst();
}

int ScriptedUiServices::runModal(QObject* controller) {
    // The event text is the controller's class name, so a test can check which dialog was run.
    record(Kind::Modal, QString::fromLatin1(controller->metaObject()->className()));
    std::function<int(QObject*)> handler;
    {
        std::lock_guard lock(m_mutex);
        handler = m_modalHandler;
    }
    // The handler is copied under the lock and called outside it, so it may press buttons that
    // raise further alerts or questions without deadlocking. With no handler set, the dialog
    // returns 0.
    return handler ? handler(controller) : 0;
}

QString ScriptedUiServices::chooseOpenFile(const QStringList& types) {
    record(Kind::OpenFile, types.join(QLatin1Char(',')));
    std::lock_guard lock(m_mutex);
    return m_openFile;
}

QString ScriptedUiServices::chooseSaveFile(const QStringList& types, const QString&) {
    record(Kind::SaveFile, types.join(QLatin1Char(',')));
    std::lock_guard lock(m_mutex);
    return m_saveFile;
}

bool ScriptedUiServices::openWithDefaultApp(const QString& path) {
    record(Kind::OpenApp, path);
    return m_openAppResult;
}

void ScriptedUiServices::showWait(QObject* controller) {
    record(Kind::ShowWait, QString::fromLatin1(controller->metaObject()->className()));
}

void ScriptedUiServices::hideWait(QObject* controller) {
    record(Kind::HideWait, QString::fromLatin1(controller->metaObject()->className()));
}

void ScriptedUiServices::setWaitProgress(QObject*, qint64 done, qint64 total) {
    // For example, 3 done out of 10 is recorded as "3/10".
    record(Kind::WaitProgress, QStringLiteral("%1/%2").arg(done).arg(total));
}
