/*
 * Tests the start-up offer to resume a crashed sending run from its journal. `SetUp` writes a
 * journal by hand with six rows: rows 0 and 1 have outcomes, and row 2 has only a send line. Each
 * test then scripts the user's answers and checks three things: which `InterruptedRun::Choice`
 * comes back, which numbers the virtual modems received, and whether the journal file is still
 * there.
 */
#include "SendingFixture.h"

#include "app/InterruptedRun.h"
#include "sending/RunJournal.h"
#include "sending/RunJournalFormat.h"
#include "stores/SentItemsFile.h"
#include "support/TestSupport.h"

#include <QFile>

namespace {

const QString Sent = "Message sent successfully.";
const QString Question = "A sending run was interrupted after 3 of 6 messages. Send the "
                         "remaining 3 messages now?";

// The start-up question about a run that a crash interrupted: rows 0 and 1 sent, row 2 handed
// to the phone without an answer, rows 3 to 5 never tried. The run sent flash messages and
// kept sent items.
class InterruptedRunTest : public SendingFixture {
protected:
    void SetUp() override {
        SendingFixture::SetUp();
        SendingOptions options;
        options.flash = true;
        options.saveSentItems = true;
        // The journal header stores the run's own options, flash and kept sent items. A resumed
        // run must use these rather than what the window shows later.
        QByteArray bytes = RunJournalFormat::headerLine(options, 2);
        for (int i = 0; i < 6; ++i) {
            // Numbers are zero-padded to five digits, so row 3 is "+447700900003".
            m_numbers << QStringLiteral("+4477009%1").arg(i, 5, 10, QLatin1Char('0'));
            bytes += RunJournalFormat::rowLine(i, m_numbers.last(),
                                               QStringLiteral("Notice %1").arg(i), "");
        }
        for (int i = 0; i < 2; ++i)
            bytes +=
                RunJournalFormat::sendLine(i, "p") + RunJournalFormat::outcomeLine(i, "p", Sent);
        // A send line with no outcome after it is the message in doubt.
        bytes += RunJournalFormat::sendLine(2, "p");
        QFile file(RunJournal::path(m_app->dataFolder()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    bool journalExists() const { return QFile::exists(RunJournal::path(m_app->dataFolder())); }

    QStringList m_numbers;
};

// Choice buttons count from 0: 1 is Keep and 2 is Discard. Keep leaves the journal for a later
// start, and Discard deletes it.
TEST_F(InterruptedRunTest, NoKeepsTheJournalAndDiscardDeletesIt) {
    selectModems({"generic"});
    struct Case {
        int button;
        InterruptedRun::Choice choice;
        bool journalKept;
    };
    for (const Case& c : {Case{1, InterruptedRun::Choice::Keep, true},
                          Case{2, InterruptedRun::Choice::Discard, false}}) {
        m_ui->clear();
        m_ui->answerChoices({c.button});
        EXPECT_EQ(InterruptedRun(*m_app).offer(), c.choice);
        EXPECT_EQ(m_ui->questions(), QStringList{Question});
        EXPECT_EQ(journalExists(), c.journalKept);
    }
    // Neither choice sends anything.
    EXPECT_TRUE(delivered(0).isEmpty());
    // Nothing left to ask about: no question.
    m_ui->clear();
    // After Discard there is no journal left, so the offer returns Keep without asking.
    EXPECT_EQ(InterruptedRun(*m_app).offer(), InterruptedRun::Choice::Keep);
    EXPECT_TRUE(m_ui->questions().isEmpty());
}

// A fresh two-row Send while the journal exists asks first. Refusing sends nothing and keeps the
// journal. Agreeing sends both rows, and the new run's journal replaces the old one.
TEST_F(InterruptedRunTest, ANewRunAsksBeforeTakingThePlaceOfTheJournal) {
    selectModems({"generic"});
    setList(2);
    for (const bool agree : {false, true}) {
        m_ui->clear();
        m_ui->answerQuestions({agree});
        pressSend();
        ASSERT_FALSE(m_ui->questions().isEmpty());
        EXPECT_TRUE(m_ui->questions().at(0).contains("can then no longer be resumed"));
        EXPECT_EQ(delivered(0).size(), agree ? 2 : 0);
        EXPECT_EQ(journalExists(), !agree); // the new run's journal ends with it
    }
}

// Choice 0 resumes. Answering no to the doubt question leaves row 2 out, so only rows 3 to 5 go
// out.
TEST_F(InterruptedRunTest, YesSendsTheRestWithTheRunsOwnOptions) {
    selectModems({"realphone"});
    // The window's options now differ from the run's; the run's hold.
    m_app->_Save_Sent_Item_Chk = false;
    m_app->recipients().nsListDataObject = {{"+447700999999", "Other list"}};
    m_ui->answerChoices({0});
    m_ui->answerQuestions({false}); // not the message in doubt
    EXPECT_EQ(InterruptedRun(*m_app).offer(), InterruptedRun::Choice::Resume);
    m_sending->joinThreads();

    EXPECT_EQ(m_ui->questions().value(0), Question);
    EXPECT_EQ(delivered(0), m_numbers.mid(3));
    // GSM message class 0 is a flash message, so the run's own flash option is used here. The
    // window has no such setting.
    for (const SubmittedMessage& message : m_modems->messages(0))
        EXPECT_EQ(message.messageClass, 0) << "not a flash message";
    // Three sent items are saved because the run kept sent items, even though the window's
    // checkbox is now off.
    EXPECT_EQ(SentItemsFile(m_app->dataFolder()).readAll().size(), 3);
    EXPECT_FALSE(journalExists());
}

// Answering yes to the doubt question sends row 2 again as well as rows 3 to 5, which makes four
// numbers from `mid(2)`.
TEST_F(InterruptedRunTest, TheMessageInDoubtIsSentAgainOnlyWhenAskedFor) {
    selectModems({"generic"});
    m_ui->answerChoices({0});
    m_ui->answerQuestions({true});
    EXPECT_EQ(InterruptedRun(*m_app).offer(), InterruptedRun::Choice::Resume);
    m_sending->joinThreads();
    EXPECT_EQ(delivered(0), m_numbers.mid(2));
    EXPECT_FALSE(journalExists());
}

} // namespace
