/*
 * Sends against profiles whose replies wrap the verdict in unsolicited codes and stray carriage
 * returns, or deliver it after the read window, in both formats. Each check is both the status and
 * that the conversation stays in step, so the next command gets its own answer. TextBodyTest
 * covers control characters in a text body and restoring the phone's own service centre when
 * nothing supplies the default.
 */
#include "SendFixture.h"

#include "Outbox.h"

namespace {

const QString Sent = QStringLiteral("Message sent successfully.");
// Three parts in both formats.
const QString ThreeParts = QStringLiteral("0123456789").repeated(40);

// Sends against devices that behave like real phones rather than like a kind simulator.
class UnkindDeviceTest : public SendFixture,
                         public ::testing::WithParamInterface<SendFixture::Format> {};

// The status must come from the final result code (OK, ERROR, +CMS ERROR or +CME ERROR) even when
// codes such as ^RSSI, RING, +CMTI or +CREG come before or after it, or lines end in a doubled
// carriage return.
TEST_P(UnkindDeviceTest, TheVerdictIsTheLastFinalResultCodeWhateverSurroundsIt) {
    struct Case {
        const char* reply; // what the device says after the message's end mark
        const char* status;
    };
    const Case cases[] = {
        {"\r\n+CMGS: 7\r\n\r\nOK\r\n", "Message sent successfully."},
        {"\r\n+CMS ERROR: 38\r\n\r\n^RSSI: 12\r\n", "+CMS ERROR: 38"},
        {"\r\n+CMS ERROR: 38\r\nRING\r\n", "+CMS ERROR: 38"},
        {"\r\n+CMS ERROR: 38\r\n+CMTI: \"SM\",3\r\n", "+CMS ERROR: 38"},
        {"\r\n+CMS ERROR: 38\r\n\r\n+CIEV: 2,3\r\n", "+CMS ERROR: 38"},
        {"\r\n+CMTI: \"SM\",3\r\n\r\n+CME ERROR: 500\r\n\r\n+CREG: 1\r\n", "+CME ERROR: 500"},
        {"\r\n^BOOT: 1,0\r\n+CMGS: 7\r\n+CGREG: 1\r\n\r\nOK\r\n\r\nRING\r\n",
         "Message sent successfully."},
        {"\r\r\n+CMS ERROR: 42\r\r\n\r\r\n", "+CMS ERROR: 42"},
        {"\r\nERROR\r\n\r\n^HCSQ: \"LTE\",50\r\n", "ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        ModemProfile modem = profile(QStringLiteral("generic"));
        // Replaces what the modem says after the end mark, so each case sets the device's exact
        // bytes.
        modem.submissionReply = c.reply;
        start(modem);
        QString status;
        EXPECT_TRUE(send(GetParam(), QStringLiteral("Hello"), Options(), status));
        EXPECT_EQ(status, QString::fromLatin1(c.status));
        // The conversation is still in step: the device answers its next command.
        EXPECT_TRUE(ask("AT+CSQ\r\n").contains(QStringLiteral("+CSQ: 21,99")));
    }
}

// In each case one of three messages is refused and the answer comes after the read window. The
// check is that the late verdict is credited to the message it belongs to, and not to the next
// send.
TEST_P(UnkindDeviceTest, AnAnswerLaterThanTheReadWindowIsThatMessagesVerdict) {
    struct Case {
        const char* name;
        double answerSeconds; // after the end mark; the read window is 2 s + 5 s
        int refused;          // the message refused, counting from 1
    };
    const Case cases[] = {
        // Waits on the line before the first recovery "AT" ...
        {"before the recovery AT", 9.5, 2},
        // ... or comes with its answer.
        {"with the recovery AT", 14.5, 2},
        {"the first refused", 9.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModemProfile modem = profile(QStringLiteral("lateanswer"));
        modem.submissionAnswerSeconds = c.answerSeconds;
        modem.refusedSubmission = c.refused;
        start(modem);
        // Three sends in a row on one modem. A late verdict mistaken for a later message's answer
        // would change that message's status.
        for (int message = 1; message <= 3; ++message) {
            QString status;
            EXPECT_TRUE(
                send(GetParam(), QStringLiteral("Message %1").arg(message), Options(), status));
            EXPECT_EQ(status, message == c.refused ? QStringLiteral("+CMS ERROR: 38") : Sent)
                << "message " << message;
        }
        // Two of the three are accepted, whichever message was refused.
        EXPECT_EQ(outbox().size(), 2);
    }
}

// Both phone-like profiles send a plain, a three-part and a Unicode message. The outbox grows
// across cases on one modem, so each case's parts are the last c.parts entries.
TEST_P(UnkindDeviceTest, ARealPhoneSendsEveryKindOfMessage) {
    for (const char* name : {"realphone", "lateanswer"}) {
        SCOPED_TRACE(name);
        start(profile(QString::fromLatin1(name)));
        struct Case {
            QString message;
            bool unicode;
            qsizetype parts;
        };
        const Case cases[] = {
            {QStringLiteral("Your parcel arrives today."), false, 1},
            {ThreeParts, false, 3},
            {QStringLiteral("Grüße aus Köln ✓"), true, 1},
        };
        qsizetype expected = 0;
        for (const Case& c : cases) {
            Options options;
            options.unicode = c.unicode;
            QString status;
            EXPECT_TRUE(send(GetParam(), c.message, options, status));
            EXPECT_EQ(status, Sent);
            expected += c.parts;
            ASSERT_EQ(outbox().size(), expected);
            QString received;
            // Rebuilds just this case's parts, from expected - parts up to expected.
            for (qsizetype i = expected - c.parts; i < expected; ++i)
                received += outbox()[i].text;
            EXPECT_EQ(received, c.message);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothFormats, UnkindDeviceTest, SendFixture::BothFormats,
                         SendFixture::paramName);

using TextBodyTest = SendFixture;

// Ctrl-Z, Escape and tab each become a space, while the CR LF pair is kept. AT+CMGF? still
// reporting 1 shows the embedded "AT+CMGF=0" never ran as a command.
TEST_F(TextBodyTest, ControlCharactersInATextBodyAreSentAsSpaces) {
    start(profile(QStringLiteral("generic")));
    // Ctrl-Z would end the body after "Hi" and run the rest as a command; Escape would
    // abandon the message.
    const QString message = QStringLiteral("Hi\x1A"
                                           "AT+CMGF=0\x1B"
                                           "there\tyou\r\nbye");
    QString status;
    EXPECT_TRUE(send(Format::Text, message, Options(), status));
    EXPECT_EQ(status, Sent);
    ASSERT_EQ(outbox().size(), 1);
    EXPECT_EQ(outbox()[0].text, QStringLiteral("Hi AT+CMGF=0 there you\r\nbye"));
    EXPECT_TRUE(ask("AT+CMGF?\r\n").contains(QStringLiteral("+CMGF: 1")));
}

TEST_F(TextBodyTest, TheCentreThePhoneHadIsPutBackAfterACustomOne) {
    // Not a device of the selection: nothing tells the engine its default centre.
    DIDIDO::setPortDetailsLookup(nullptr);
    struct Case {
        const char* name;
        const char* profile;
        QByteArray charset; // the phone's own character set
        QByteArray ownCentre;
        bool unicode; // a Unicode message leaves the phone in "UCS2" when the centre goes back
    };
    const Case cases[] = {
        {"plain", "generic", "GSM", "+441632960001", false},
        {"from the factory in UCS2", "quirky", "UCS2", "+441632960001", false},
        {"left in UCS2 by the message", "generic", "GSM", "+441632960001", true},
        {"national number in HEX", "generic", "HEX", "01632960001", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModemProfile modem = profile(QString::fromLatin1(c.profile));
        modem.charset = c.charset;
        modem.smsc = c.ownCentre;
        // Type 145 marks a number in international form with '+', and 129 one without.
        modem.smscType = c.ownCentre.startsWith('+') ? 145 : 129;
        start(modem);
        Options options;
        options.smsc = QStringLiteral("+447700900999");
        options.unicode = c.unicode;
        QString status;
        const QString message = c.unicode ? QStringLiteral("Through another centre ✓")
                                          : QStringLiteral("Through another centre");
        EXPECT_TRUE(send(Format::Text, message, options, status));
        EXPECT_EQ(status, Sent);
        ASSERT_EQ(outbox().size(), 1);
        EXPECT_EQ(outbox()[0].serviceCentre, options.smsc);
        // Switching to GSM first makes AT+CSCA? answer in plain characters, whatever set the phone
        // was in.
        ask("AT+CSCS=\"GSM\"\r\n");
        // The centre and its type must be the phone's own again, as the case set them, including
        // the national number under HEX.
        EXPECT_TRUE(ask("AT+CSCA?\r\n")
                        .contains(QStringLiteral("\"%1\",%2")
                                      .arg(QLatin1String(c.ownCentre))
                                      .arg(modem.smscType)));
    }
}

} // namespace
