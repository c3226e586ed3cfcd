/*
 * Talks to the virtual modem in raw AT bytes through the engine's write and read, checking the
 * modem's own rules. A PDU must decode and match its announced length, Escape leaves message entry
 * without sending, and each accepted message is appended as one JSON line to a file named after
 * the modem in the outbox folder.
 */
#include "SendFixture.h"

#include "support/TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// "Hi" to +4477009001 through the modem's own centre: a TPDU of 15 octets.
const char* const HiPdu = "0011000A9144770009100000FF02C834";

class VirtualModemSubmissionTest : public SendFixture {
protected:
    // Writes one request and returns the modem's answer as read.
    QString exchange(const QByteArray& bytes) {
        // The result of Read_Command is not checked, because answers such as ">" or an error are
        // not OK; only the text read is compared.
        EXPECT_TRUE(m_engine.Write_Command(m_fd, bytes));
        m_engine.Read_Command(m_fd, QStringLiteral("OK"));
        return m_engine.m_sLastResponse();
    }
};

// The noecho profile gives answers with no echoed command in front. HiPdu has 32 hex digits, 16
// octets; the leading "00" is not counted, so 15 is right and 16 is refused. A short body or
// non-hex text is refused too, so only the first case reaches the outbox.
TEST_F(VirtualModemSubmissionTest, APduMustDecodeAndMatchItsAnnouncedLength) {
    start(profile(QStringLiteral("noecho")));
    struct Case {
        const char* command;
        QByteArray body;
        const char* answer;
    };
    const QList<Case> cases = {
        {"AT+CMGS=15\r", QByteArray(HiPdu), "+CMGS: 1\r\n\r\nOK"},
        {"AT+CMGS=16\r", QByteArray(HiPdu), "+CMS ERROR: 304"},
        {"AT+CMGS=15\r", "0011000A91447700091000", "+CMS ERROR: 304"},
        {"AT+CMGS=15\r", "NOT A PDU", "+CMS ERROR: 304"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command + c.body.toStdString());
        EXPECT_EQ(exchange(c.command), QStringLiteral(">"));
        // Ctrl-Z ends the body and asks the modem for its verdict.
        EXPECT_EQ(exchange(c.body + "\x1A"), QString::fromLatin1(c.answer));
    }
    ASSERT_EQ(outbox().size(), 1);
    EXPECT_EQ(outbox()[0].text, QStringLiteral("Hi"));
    EXPECT_EQ(outbox()[0].number, QStringLiteral("+4477009001"));
}

TEST_F(VirtualModemSubmissionTest, EscapeLeavesMessageEntryWithoutSending) {
    start(profile(QStringLiteral("noecho")));
    EXPECT_EQ(exchange("AT+CMGF=1\r"), QStringLiteral("OK"));
    EXPECT_EQ(exchange("AT+CMGS=\"+4477009001\"\r"), QStringLiteral(">"));
    // Escape ends message entry with OK and nothing sent, and the plain AT after it shows the
    // modem is back in command mode.
    EXPECT_EQ(exchange("Never mind\x1B"), QStringLiteral("OK"));
    EXPECT_EQ(exchange("AT\r"), QStringLiteral("OK"));
    EXPECT_TRUE(outbox().isEmpty());
}

TEST_F(VirtualModemSubmissionTest, EveryAcceptedMessageIsOneJsonLineInTheModemsFile) {
    start(profile(QStringLiteral("generic")));
    // The name decides the file, vmodem7.jsonl, that the modem appends to.
    m_modems->setModemName(0, QStringLiteral("vmodem7"));
    QString status;
    Options options;
    options.flash = true;
    ASSERT_TRUE(send(Format::Pdu, QStringLiteral("Line one"), options, status));
    ASSERT_TRUE(send(Format::Text, QStringLiteral("Line two"), Options(), status));

    const QList<QByteArray> lines =
        TestSupport::readFile(m_outboxFolder.filePath(QStringLiteral("vmodem7.jsonl"))).split('\n');
    // split('\n') leaves an empty last element after the final line feed, so two records give
    // three elements.
    ASSERT_EQ(lines.size(), 3); // two lines and the empty rest after the last line feed
    const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(first.value(QStringLiteral("modem")).toString(), QStringLiteral("vmodem7"));
    EXPECT_EQ(first.value(QStringLiteral("mode")).toString(), QStringLiteral("pdu"));
    EXPECT_EQ(first.value(QStringLiteral("number")).toString(), options.number);
    EXPECT_EQ(first.value(QStringLiteral("text")).toString(), QStringLiteral("Line one"));
    // A flash message is class 0 and the plain text message -1. The PDU send used the default
    // centre, so that is recorded as its serviceCentre.
    EXPECT_EQ(first.value(QStringLiteral("class")).toInt(), 0);
    EXPECT_EQ(first.value(QStringLiteral("alphabet")).toString(), QStringLiteral("gsm7"));
    EXPECT_EQ(first.value(QStringLiteral("serviceCentre")).toString(), DefaultCentre);
    const QJsonObject second = QJsonDocument::fromJson(lines[1]).object();
    EXPECT_EQ(second.value(QStringLiteral("mode")).toString(), QStringLiteral("text"));
    EXPECT_EQ(second.value(QStringLiteral("text")).toString(), QStringLiteral("Line two"));
    EXPECT_EQ(second.value(QStringLiteral("class")).toInt(), -1);
}

} // namespace
