/*
 * Checks the status and the outbox when the virtual modem refuses some or all submissions, drops
 * the line, or the stop flag is raised, in both formats. Every case below except the dropped line
 * expects send to return true, because the device answered; its final result code, not success,
 * becomes the status. Only the unplugged device gives false with a connection error. Each case
 * adjusts a ModemProfile before start, so the fresh modem carries only that case's behaviour.
 */
#include "SendFixture.h"

#include "ModemState.h"
#include "Outbox.h"

#include <functional>

namespace {

// Three parts in both formats: 150 + 150 + 100 characters as text, 152 + 152 + 96 as PDUs.
const QString ThreeParts = QStringLiteral("0123456789").repeated(40);

class SendFailureTest : public SendFixture,
                        public ::testing::WithParamInterface<SendFixture::Format> {
protected:
    QList<int> acceptedSequences() const {
        QList<int> sequences;
        for (const SubmittedMessage& m : outbox())
            sequences << m.sequence;
        return sequences;
    }
};

// refusesSubmissions refuses every submission, and refusedSubmission refuses only the nth,
// counting from 1. submissionError picks the number after "+CMS ERROR:". When the middle part is
// refused, part 3 is still sent (two accepted), yet the status is the refusal of part 2.
TEST_P(SendFailureTest, ARefusedMessageOrPartIsTheStatusWhereverItFalls) {
    struct Case {
        const char* name;
        std::function<void(ModemProfile&)> adjust;
        QString message;
        const char* status;
        qsizetype accepted;
    };
    const QList<Case> cases = {
        {"every message refused", [](ModemProfile& p) { p.refusesSubmissions = true; },
         QStringLiteral("Hello"), "+CMS ERROR: 38", 0},
        {"a bare ERROR",
         [](ModemProfile& p) {
             p.refusesSubmissions = true;
             // An error number of 0 makes the modem answer a bare ERROR instead of "+CMS ERROR:
             // n".
             p.submissionError = 0;
         },
         QStringLiteral("Hello"), "ERROR", 0},
        {"the last part refused", [](ModemProfile& p) { p.refusedSubmission = 3; }, ThreeParts,
         "+CMS ERROR: 38", 2},
        {"a middle part refused",
         [](ModemProfile& p) {
             p.refusedSubmission = 2;
             p.submissionError = 42;
         },
         ThreeParts, "+CMS ERROR: 42", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModemProfile modem = profile(QStringLiteral("generic"));
        // The profile is adjusted before start, since start builds the modem from a copy of it.
        c.adjust(modem);
        start(modem);
        QString status;
        EXPECT_TRUE(send(GetParam(), c.message, Options(), status));
        EXPECT_EQ(status, QString::fromLatin1(c.status));
        EXPECT_EQ(outbox().size(), c.accepted);
    }
}

// The failing profile refuses the first part and nothing reaches the outbox, in both formats.
TEST_P(SendFailureTest, TheFailingProfileRefusesEverything) {
    start(profile(QStringLiteral("failing")));
    QString status;
    EXPECT_TRUE(send(GetParam(), ThreeParts, Options(), status));
    EXPECT_EQ(status, QStringLiteral("+CMS ERROR: 38"));
    EXPECT_TRUE(outbox().isEmpty());
}

// Only here does send return false: the device gave no verdict at all, and no part got through
// before the line dropped.
TEST_P(SendFailureTest, AnUnpluggedDeviceIsAConnectionError) {
    start(profile(QStringLiteral("dropsend")));
    QString status;
    EXPECT_FALSE(send(GetParam(), ThreeParts, Options(), status));
    EXPECT_EQ(status, QStringLiteral("Device Connection Error!"));
    EXPECT_TRUE(outbox().isEmpty());
}

// The engine reads m_stop through the pointer set in SetUp and checks it only between parts of a
// series.
TEST_P(SendFailureTest, TheStopRequestEndsASeriesBetweenParts) {
    struct Case {
        const char* name;
        bool stopBefore;     // the run was stopped before the send began
        bool stopAfterFirst; // stopped while the first part was on its way
        QString message;
        const char* status;
        qsizetype accepted;
    };
    const QList<Case> cases = {
        {"stopped before a series", true, false, ThreeParts, "Stopped.", 0},
        {"stopped after the first part", false, true, ThreeParts, "Stopped.", 1},
        // A single message has no "between": it goes.
        {"stopped before a single message", true, false, QStringLiteral("Hi"),
         "Message sent successfully.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(profile(QStringLiteral("generic")));
        // Set after start, because start resets m_stop through closeModem.
        m_stop = c.stopBefore;
        if (c.stopAfterFirst)
            m_modems->outbox().setListener([this](const SubmittedMessage&) { m_stop = true; });
        QString status;
        EXPECT_TRUE(send(GetParam(), c.message, Options(), status));
        EXPECT_EQ(status, QString::fromLatin1(c.status));
        EXPECT_EQ(outbox().size(), c.accepted);
    }
}

// With part 2 refused, all three part headers still appear in the log, and the device's answer to
// each part is logged once under the format's label with the descriptor of the open port.
TEST_P(SendFailureTest, TheLogNamesEachPartAndTheDevicesAnswer) {
    ModemProfile modem = profile(QStringLiteral("generic"));
    modem.refusedSubmission = 2;
    start(modem);
    QString status;
    EXPECT_TRUE(send(GetParam(), ThreeParts, Options(), status));
    const QString label = GetParam() == Format::Text ? QStringLiteral("Long SMS Text :: ")
                                                     : QStringLiteral("Long SMS PDU Response:: ");
    // The log text newLog returns, checked below for part headers and answers.
    const QString log = newLog();
    for (int part = 1; part <= 3; ++part)
        EXPECT_TRUE(log.contains(QStringLiteral("------ %1 / 3 of message ------").arg(part)));
    EXPECT_TRUE(log.contains(QStringLiteral("%1{%2} :: +CMS ERROR: 38").arg(label).arg(m_fd)));
    EXPECT_EQ(log.count(label), 3);
}

INSTANTIATE_TEST_SUITE_P(BothFormats, SendFailureTest, SendFixture::BothFormats,
                         SendFixture::paramName);

using FormatSupportTest = SendFixture;

// Each profile sends in the one format it supports. The other format still returns true, with a
// +CMS ERROR status, and adds nothing to the outbox.
TEST_F(FormatSupportTest, ADeviceWithOneFormatSendsInItAndRefusesTheOther) {
    struct Case {
        const char* profile;
        Format works;
        Format refused;
    };
    // Both profiles run in turn on fresh modems, so the single outbox entry checked below is
    // always the working format's message.
    for (const Case& c : {Case{"textonly", Format::Text, Format::Pdu},
                          Case{"pduonly", Format::Pdu, Format::Text}}) {
        SCOPED_TRACE(c.profile);
        start(profile(QString::fromLatin1(c.profile)));
        QString status;
        EXPECT_TRUE(send(c.works, QStringLiteral("Works"), Options(), status));
        EXPECT_EQ(status, QStringLiteral("Message sent successfully."));
        EXPECT_TRUE(send(c.refused, QStringLiteral("Refused"), Options(), status));
        EXPECT_TRUE(status.startsWith(QStringLiteral("+CMS ERROR"))) << status.toStdString();
        ASSERT_EQ(outbox().size(), 1);
        EXPECT_EQ(outbox()[0].text, QStringLiteral("Works"));
    }
}

} // namespace
