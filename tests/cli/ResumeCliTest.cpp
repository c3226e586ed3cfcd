/*
 * Kills a sending run during a send and checks that the rest can be resumed, both with run
 * --resume and through the application's start-up question, answered by a scripted user. The
 * fixture registers a modem that freezes on a send and a working one, and writes ten numbers.
 * killMidSend drives the run to the freeze and kills the program, leaving SendingRun.journal
 * behind. A resume must send only the six rows without an outcome, through the second phone,
 * report the row in doubt as unknown without resending it, and remove the journal.
 */
#include "CliFixture.h"

#include "app/InterruptedRun.h"
#include "app/ParvelAppDelegate.h"
#include "sending/RunJournal.h"
#include "sending/SMS_Sending.h"
#include "support/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QSet>

#include <csignal>

namespace {

// The outcome recorded for a row whose send was under way when the program died; the journal
// command also uses it as a section heading.
const QString Unknown = QStringLiteral("Unknown (interrupted)");
constexpr int Rows = 10;
// The frozen phone takes the fourth message: three have their outcome, one is in doubt.
constexpr int TakenBeforeFreeze = 4;

// A run killed in the middle of a send, then resumed: on the command line and through the
// application's start-up question.
class ResumeCliTest : public CliFixture {
protected:
    void SetUp() override {
        CliFixture::SetUp();
        m_paths = startRegisteredModems({QStringLiteral("freezesend"), QStringLiteral("realphone")});
        QByteArray list;
        for (int i = 0; i < Rows; ++i) {
            // The numbers are zero-padded to five digits, from +447700900000 for i = 0 to
            // +447700900009 for i = 9.
            m_numbers << QStringLiteral("+4477009%1").arg(i, 5, 10, QLatin1Char('0'));
            list += m_numbers.last().toUtf8() + '\n';
        }
        m_list = writeTempFile(QStringLiteral("numbers.txt"), list);
    }

    // Runs the list through the phone that freezes and kills the program (SIGKILL) while that
    // phone holds its fourth message without an answer.
    void killMidSend() {
        // --pace 0 lets the rows follow each other with no wait, so the freeze is reached quickly.
        const std::unique_ptr<QProcess> process =
            startCli({QStringLiteral("run"), QStringLiteral("--port"), m_paths.at(0),
                      QStringLiteral("--list"), m_list, QStringLiteral("--message"),
                      QStringLiteral("Hello"), QStringLiteral("--pace"), QStringLiteral("0")});
        // Waits up to 60 seconds for the frozen modem to hold its fourth message. If that never
        // happens, the program's standard error is shown.
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] { return m_modems->messages(0).size() == TakenBeforeFreeze; },
            std::chrono::seconds(60)))
            << process->readAllStandardError().toStdString();
        ::kill(pid_t(process->processId()), SIGKILL);
        // The process must be fully gone before the journal is checked and before any later
        // command reads it.
        process->waitForFinished();
        ASSERT_TRUE(QFileInfo::exists(journalPath()));
    }

    // The parent of the data folder, which is what ParvelAppDelegate's DataFolder is given.
    QString applicationFolder() const { return QFileInfo(dataFolder()).path(); }
    QString journalPath() const { return dataFolder() + QStringLiteral("/SendingRun.journal"); }

    // Every number reached exactly one phone exactly once, the one in doubt included.
    void expectEveryNumberOnce() const {
        QStringList sent;
        for (const SubmittedMessage& message : allMessages())
            sent << message.number;
        EXPECT_EQ(sent.size(), Rows);
        EXPECT_EQ(QSet<QString>(sent.begin(), sent.end()),
                  QSet<QString>(m_numbers.begin(), m_numbers.end()));
    }

    QStringList numbersOf(int modem) const {
        QStringList numbers;
        for (const SubmittedMessage& message : m_modems->messages(modem))
            numbers << message.number;
        return numbers;
    }

    QStringList m_paths;
    QStringList m_numbers;
    QString m_list;
};

TEST_F(ResumeCliTest, ResumeSendsOnlyTheRowsWithoutAnOutcome) {
    killMidSend();
    // The fourth number, index 3, was held by the frozen phone without an answer.
    const QString inDoubt = m_numbers.at(TakenBeforeFreeze - 1);

    const Result shown = runCli({QStringLiteral("journal")});
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    const QStringList lines = shown.outLines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.at(0), Unknown + QLatin1Char(':'));
    EXPECT_TRUE(lines.at(1).startsWith(inDoubt + QLatin1Char('\t') + m_paths.at(0) +
                                       QLatin1Char('\t') + Unknown))
        << lines.at(1).toStdString();
    // Four rows are accounted for: three sent and one unknown. That leaves 6 of the 10 still to
    // send.
    EXPECT_EQ(lines.last(), QStringLiteral("interrupted run: 4 of 10 messages accounted for, 6 "
                                           "still to send, 1 unknown (interrupted)"));

    // A new run would put its own journal in place of this one.
    const Result refused = runCli({QStringLiteral("run"), QStringLiteral("--port"), m_paths.at(1),
                                   QStringLiteral("--list"), m_list, QStringLiteral("--message"),
                                   QStringLiteral("Hello")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("--resume"))) << refused.err.toStdString();
    EXPECT_TRUE(numbersOf(1).isEmpty());

    // Resume takes the list and message from the journal, and may use a different port from the
    // interrupted run.
    const Result resumed =
        runCli({QStringLiteral("run"), QStringLiteral("--resume"), QStringLiteral("--port"),
                m_paths.at(1), QStringLiteral("--pace"), QStringLiteral("0")});
    EXPECT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
    EXPECT_TRUE(resumed.err.contains(inDoubt + QStringLiteral(": ") + Unknown +
                                     QStringLiteral(", not sent again")))
        << resumed.err.toStdString();
    EXPECT_TRUE(resumed.err.contains(m_paths.at(1) + QStringLiteral(": 6 sent, 0 failed")))
        << resumed.err.toStdString();
    EXPECT_EQ(numbersOf(1), m_numbers.mid(TakenBeforeFreeze));
    expectEveryNumberOnce();
    EXPECT_FALSE(QFileInfo::exists(journalPath()));
    // With the journal removed, the journal command has nothing to show and exits 1.
    EXPECT_EQ(runCli({QStringLiteral("journal")}).exitCode, 1);
}

TEST_F(ResumeCliTest, StartUpQuestionResumesWithTheScriptedUser) {
    killMidSend();
    ScriptedUiServices ui;
    // The first choice answers the resume prompt, and the false answers the second question, which
    // is about the message in doubt.
    ui.answerChoices({0});       // Yes: send the rest now
    ui.answerQuestions({false}); // not the message in doubt
    ParvelAppDelegate app{DataFolder(applicationFolder())};
    ASSERT_TRUE(app.awakeFromNib());
    SMS_Sending& sending = app.smsSending();
    // The user chooses the working phone in the connection wizard.
    ui.setModalHandler([&](QObject* controller) {
        if (controller->metaObject()->className() == QByteArray("Connection_Info")) {
            app.deviceSelection().accept({{DeviceKey::PortDetail, m_paths.at(1)},
                                          {DeviceKey::ComPort, QStringLiteral("vmodem1")},
                                          {DeviceKey::Model, QStringLiteral("VM-900")},
                                          {DeviceKey::UseCusSmsc, QStringLiteral("N")},
                                          {DeviceKey::SmsMode, QStringLiteral("PDU Mode")},
                                          {DeviceKey::SmsCapable, QStringLiteral("Yes")}});
            // Puts the accepted device into the main window's port list as its only selection.
            app._cb_ports_ComboBox.items = app.deviceSelection().selectedDevices();
            app._cb_ports_ComboBox.selected = 0;
            return 0;
        }
        if (controller == &sending)
            TestSupport::waitUntil([&] { return sending.isFinished(); }, std::chrono::seconds(60));
        return 0;
    });

    EXPECT_EQ(InterruptedRun(app).offer(), InterruptedRun::Choice::Resume);
    // Waits for the sending threads before the messages and the journal are checked.
    sending.joinThreads();

    const QStringList questions = ui.questions();
    // Exactly two questions: the resume prompt with its counts, and the one about the message in
    // doubt.
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions.at(0), QStringLiteral("A sending run was interrupted after 4 of 10 "
                                              "messages. Send the remaining 6 messages now?"));
    EXPECT_TRUE(questions.at(1).startsWith(QStringLiteral("1 of these messages")));
    EXPECT_EQ(numbersOf(1), m_numbers.mid(TakenBeforeFreeze));
    expectEveryNumberOnce();
    EXPECT_FALSE(QFileInfo::exists(journalPath()));
}

// Every malformed run must exit 2 with its message. /dev/null is given as the port, since none of
// these cases gets far enough to use it.
TEST_F(CliFixture, PaceAndResumeArgumentsAreChecked) {
    const QString list = writeTempFile(QStringLiteral("one.txt"), "+447700900001\n");
    const QStringList run = {QStringLiteral("run"), QStringLiteral("--port"),
                             QStringLiteral("/dev/null"), QStringLiteral("--message"),
                             QStringLiteral("Hi")};
    struct Case {
        QStringList args;
        QString problem;
    };
    // 61 and -1 are both refused, so --pace has a lower and an upper bound, and a word is refused
    // as well. --include-unknown needs --resume, and --resume refuses --list.
    const Case cases[] = {
        {{"--list", list, "--pace", "61"}, "--pace must be a whole number"},
        {{"--list", list, "--pace", "-1"}, "--pace must be a whole number"},
        {{"--list", list, "--pace", "two"}, "--pace must be a whole number"},
        {{"--list", list, "--include-unknown"}, "--include-unknown goes with --resume"},
        {{"--resume", "--list", list}, "no --list, --message or --dry-run"},
    };
    for (const Case& c : cases) {
        const Result result = runCli(run + c.args);
        EXPECT_EQ(result.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.problem)) << result.err.toStdString();
    }
    // Nothing interrupted: nothing to resume.
    const Result none = runCli({QStringLiteral("run"), QStringLiteral("--resume"),
                                QStringLiteral("--port"), QStringLiteral("/dev/null")});
    // With no journal, --resume exits 1 with a note rather than 2, because the arguments
    // themselves are valid.
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains(QStringLiteral("no interrupted run to resume")))
        << none.err.toStdString();
}

} // namespace
