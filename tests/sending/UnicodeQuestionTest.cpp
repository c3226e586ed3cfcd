/*
 * Tests of the question Send asks when messages need Unicode, and of the default answer to the
 * blank-message question. No returns to the composer without sending, Yes sends each message in
 * the alphabet it needs, and ticking Unicode SMS skips the question.
 */
#include "SendingFixture.h"

#include "recipients/RecipientListEditor.h"

#include "SubmittedMessage.h"

namespace {

class UnicodeQuestionTest : public SendingFixture {};

const QString Question = QStringLiteral("The message contains characters that can only be sent "
                                        "as Unicode (for example \"П\"). Send it as Unicode?");

TEST_F(UnicodeQuestionTest, AskedOnceBeforeSendingNoSendsNothingYesSendsUnicode) {
    selectModems({"generic"});
    Recipients& recipients = m_app->recipients();
    recipients.nsListDataObject = {{"+447700900001", QStringLiteral("Hello Ann")},
                                   {"+447700900002", QStringLiteral("Привет, Жанна")},
                                   {"+447700900003", QStringLiteral("Ёлка")}};
    // The admission index is rebuilt after the list is assigned directly.
    recipients.numberAdmission().rebuildIndex();

    // No: back to the composer, nothing sent, no device even opened for the run.
    const int focusBefore = m_app->listEditor().composerFocusRequests;
    m_ui->answerQuestions({false});
    pressSend();
    EXPECT_EQ(m_ui->questions(), QStringList{Question});
    // No asks for composer focus exactly once.
    EXPECT_EQ(m_app->listEditor().composerFocusRequests, focusBefore + 1);
    EXPECT_TRUE(m_modems->messages(0).isEmpty());
    EXPECT_TRUE(m_sending->rows().rows().isEmpty());

    // Yes: the recipients see the Cyrillic text; the plain message still goes as GSM 7-bit.
    m_ui->clear();
    m_ui->answerQuestions({true});
    pressSend();
    EXPECT_EQ(m_ui->questions(), QStringList{Question});
    EXPECT_EQ(deliveredTexts(0),
              (QStringList{QStringLiteral("Hello Ann"), QStringLiteral("Привет, Жанна"),
                           QStringLiteral("Ёлка")}));
    const QList<SubmittedMessage> received = m_modems->messages(0);
    ASSERT_EQ(received.size(), 3);
    EXPECT_EQ(received.at(0).alphabet, QStringLiteral("gsm7"));
    EXPECT_EQ(received.at(1).alphabet, QStringLiteral("ucs2"));
    EXPECT_EQ(received.at(2).alphabet, QStringLiteral("ucs2"));

    // With "Unicode SMS" ticked there is nothing to ask.
    m_ui->clear();
    m_app->Unicode_Chk(true);
    pressSend();
    EXPECT_TRUE(m_ui->questions().isEmpty());
    // Three more messages arrive, six in all, without a question.
    EXPECT_EQ(m_modems->messages(0).size(), 6);
}

TEST_F(UnicodeQuestionTest, SendingBlankMessagesIsNotWhatEnterAnswers) {
    selectModems({"generic"});
    setList(1, QString());
    m_ui->answerQuestions({false});
    pressSend();
    const QList<ScriptedUiServices::Event> events = m_ui->events();
    ASSERT_FALSE(events.isEmpty());
    // The blank-message question comes first, and Enter answers it with No.
    EXPECT_EQ(events.first().kind, ScriptedUiServices::Kind::Question);
    EXPECT_TRUE(events.first().enterAnswersNo);
    EXPECT_TRUE(m_modems->messages(0).isEmpty());
}

} // namespace
