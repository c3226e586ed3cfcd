/*
 * Checks how each message is split into parts in text and PDU format, judged by what the virtual
 * modem decoded for every part: its number, mode, alphabet, class and service centre, plus the
 * concatenation header on PDU series. Each case restarts the generic modem, so the outbox holds
 * only that case's parts, and joinedText proves the parts rebuild the message with nothing lost or
 * doubled. Further suites check that a custom service centre is used and then given back, that
 * text format switches a device out of a hexadecimal character set, and that each PDU series has a
 * reference of its own.
 */
#include "SendFixture.h"

#include <QStringList>

namespace {

// Text of exactly n UTF-16 units made by repeating pattern.
QString repeatTo(const QString& pattern, int n) {
    // Asks for one copy more than n needs, then cuts to n, so n need not be a multiple of the
    // pattern's length: GsmPattern has 23 units, so n = 160 gives 160 / 23 + 1 = 7 copies (161
    // units), cut to 160. An empty pattern would divide by zero.
    return pattern.repeated(n / pattern.size() + 1).left(n);
}

// Parts are taken in outbox order, so equality with the sent text also shows that the parts
// arrived in sequence.
QString joinedText(const QList<SubmittedMessage>& messages) {
    QString text;
    for (const SubmittedMessage& message : messages)
        text += message.text;
    return text;
}

// Every character here is in the GSM 7-bit default alphabet and costs one septet, so 160
// characters still fit in one message.
const QString GsmPattern = QStringLiteral("Parvel @ £5 $ é ü ß Ñ. ");
// These ten characters come from the GSM extension table, two septets each, so they count 20
// septets against 10 characters.
const QString Escapes = QStringLiteral("{}[]~|^€\\{");
// Cyrillic forces UCS-2, where a message holds 70 UTF-16 units; Grin is one character that takes
// two units, a surrogate pair.
const QString Cyrillic = QStringLiteral("Привет мир ");
const QString Grin = QStringLiteral("\U0001F600");

// unicode and flash become the send Options. textAlphabet and pduAlphabet are the alphabets the
// modem must report in each format, since the two formats can choose differently.
struct RouteCase {
    const char* name;
    QString message;
    bool unicode;
    bool flash;
    // Text format sends separate messages of these lengths; PDU format one concatenated
    // series of pduParts (1: a single message).
    QList<qsizetype> textParts;
    int pduParts;
    QString textAlphabet;
    QString pduAlphabet;
};

const QList<RouteCase>& routeCases() {
    // Built once and shared by both format runs. Worked numbers: 160 '{' make 320 septets, which
    // gives 80 characters (160 septets) per text part and three PDU parts at 152 septets each. 300
    // characters split 150 + 150 as text and fill two 152-septet PDU parts. 71 UCS-2 units split
    // 64 + 7 as text. In the surrogate case the 75 units would break between units 63 and 64,
    // inside the emoji, so the first part ends at 63.
    static const QList<RouteCase> cases = {
        {"160 GSM characters", repeatTo(GsmPattern, 160), false, false, {160}, 1, "gsm7", "gsm7"},
        // 170 septets: too many for one message although only 160 characters.
        {"160 characters ending in escapes",
         repeatTo(QStringLiteral("x"), 150) + Escapes,
         false,
         false,
         {150, 10},
         2,
         "gsm7",
         "gsm7"},
        // A text part stays within 160 septets, a PDU part within 152.
        {"escapes throughout",
         QStringLiteral("{").repeated(160),
         false,
         false,
         {80, 80},
         3,
         "gsm7",
         "gsm7"},
        {"300 characters", repeatTo(GsmPattern, 300), false, false, {150, 150}, 2, "gsm7", "gsm7"},
        // The PDU series carries 152 septets a part: two parts, none of them empty.
        {"301 characters",
         repeatTo(GsmPattern, 301),
         false,
         false,
         {150, 150, 1},
         2,
         "gsm7",
         "gsm7"},
        {"70 UCS-2 units", repeatTo(Cyrillic, 70), true, false, {70}, 1, "ucs2", "ucs2"},
        {"71 UCS-2 units", repeatTo(Cyrillic, 71), true, false, {64, 7}, 2, "ucs2", "ucs2"},
        // The emoji's two halves would fall on both sides of the 64-unit boundary.
        {"a surrogate pair at a part boundary",
         repeatTo(Cyrillic, 63) + Grin + repeatTo(Cyrillic, 10),
         true,
         false,
         {63, 12},
         2,
         "ucs2",
         "ucs2"},
        // Text format looks at the characters; PDU format follows the user's choice alone.
        {"Unicode allowed but not needed",
         QStringLiteral("Meeting at 10, room 4."),
         true,
         false,
         {22},
         1,
         "gsm7",
         "ucs2"},
        // The modem echoes the text before its verdict.
        {"a text that mentions ERROR",
         QStringLiteral("Printer ERROR fixed"),
         false,
         false,
         {19},
         1,
         "gsm7",
         "gsm7"},
        {"flash", QStringLiteral("Read me now"), false, true, {11}, 1, "gsm7", "gsm7"},
        {"Unicode flash", QStringLiteral("Срочно"), true, true, {6}, 1, "ucs2", "ucs2"},
    };
    return cases;
}

// Parameterised by format; every case in the list runs once as text and once as PDU.
class MessageRoutesTest : public SendFixture,
                          public ::testing::WithParamInterface<SendFixture::Format> {};

TEST_P(MessageRoutesTest, EveryMessageArrivesWholeAndAsLongMessagesShouldBeSplit) {
    const Format format = GetParam();
    for (const RouteCase& c : routeCases()) {
        SCOPED_TRACE(c.name);
        // start closes the previous modem and opens a fresh one, so the previous case's messages
        // and state cannot leak into this one.
        start(profile(QStringLiteral("generic")));
        Options options;
        options.unicode = c.unicode;
        options.flash = c.flash;
        // send returns true whenever the device gave a verdict; the verdict itself is the status
        // text checked next.
        QString status;
        EXPECT_TRUE(send(format, c.message, options, status));
        EXPECT_EQ(status, QStringLiteral("Message sent successfully."));

        const QList<SubmittedMessage> messages = outbox();
        EXPECT_EQ(joinedText(messages), c.message);
        QList<qsizetype> lengths;
        for (const SubmittedMessage& m : messages) {
            // Lengths are in UTF-16 units, the same unit as textParts, so a surrogate pair counts
            // as 2.
            lengths << m.text.size();
            EXPECT_EQ(m.number, options.number);
            EXPECT_EQ(m.mode, QString::fromLatin1(SendFixture::formatName(format)));
            EXPECT_EQ(m.alphabet, format == Format::Text ? c.textAlphabet : c.pduAlphabet);
            // A flash message is class 0; -1 means the part carried no message class.
            EXPECT_EQ(m.messageClass, c.flash ? 0 : -1);
            // DefaultCentre reaches the engine through the port-details lookup installed in SetUp,
            // because Options leaves smsc empty.
            EXPECT_EQ(m.serviceCentre, DefaultCentre);
        }
        // Text format sends independent messages, so no part may carry a concatenation header.
        if (format == Format::Text) {
            EXPECT_EQ(lengths, c.textParts);
            for (const SubmittedMessage& m : messages)
                EXPECT_FALSE(m.concatenated());
        } else {
            // ASSERT rather than EXPECT, because the loop below indexes messages up to pduParts.
            ASSERT_EQ(messages.size(), c.pduParts);
            if (c.pduParts == 1) {
                EXPECT_FALSE(messages[0].concatenated());
            } else {
                // Every part of a series gives the same total and shares the first part's
                // reference, with sequence numbers counting up from 1.
                for (int i = 0; i < messages.size(); ++i) {
                    EXPECT_EQ(messages[i].total, c.pduParts);
                    EXPECT_EQ(messages[i].sequence, i + 1);
                    EXPECT_EQ(messages[i].reference, messages[0].reference);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothFormats, MessageRoutesTest, SendFixture::BothFormats,
                         SendFixture::paramName);

class ServiceCentreTest : public SendFixture,
                          public ::testing::WithParamInterface<SendFixture::Format> {};

// The message must travel through options.smsc, while AT+CSCA? afterwards still shows
// DefaultCentre with type 145, the type for an international number.
TEST_P(ServiceCentreTest, ACustomCentreCarriesTheMessageAndTheDeviceKeepsItsOwn) {
    start(profile(QStringLiteral("generic")));
    Options options;
    options.smsc = QStringLiteral("+447785016999");
    QString status;
    EXPECT_TRUE(send(GetParam(), QStringLiteral("Via another centre"), options, status));
    EXPECT_EQ(status, QStringLiteral("Message sent successfully."));
    ASSERT_EQ(outbox().size(), 1);
    EXPECT_EQ(outbox()[0].serviceCentre, options.smsc);
    EXPECT_TRUE(ask("AT+CSCA?\r\n").contains(QStringLiteral("\"%1\",145").arg(DefaultCentre)));
}

INSTANTIATE_TEST_SUITE_P(BothFormats, ServiceCentreTest, SendFixture::BothFormats,
                         SendFixture::paramName);

using CharsetTest = SendFixture;

// A device left in UCS2 or HEX gets GSM for plain text, or IRA when it offers no GSM. A Unicode
// message picks UCS2 or, failing that, HEX. AT+CSCS? afterwards names the set that was chosen.
TEST_F(CharsetTest, ADeviceLeftInAHexadecimalCharsetIsSwitchedForPlainText) {
    struct Case {
        QList<QByteArray> charsets;
        QByteArray leftIn;
        QString message;
        bool unicode;
        const char* charsetAfter;
    };
    const QList<Case> cases = {
        {{"GSM", "IRA", "UCS2", "HEX"}, "UCS2", QStringLiteral("Plain words"), false, "GSM"},
        {{"GSM", "IRA", "UCS2", "HEX"}, "HEX", QStringLiteral("Plain words"), false, "GSM"},
        {{"IRA", "UCS2"}, "UCS2", QStringLiteral("Plain words"), false, "IRA"},
        // Unicode goes as hexadecimal UTF-16 in whichever hexadecimal set the device has.
        {{"GSM", "UCS2", "HEX"}, "GSM", QStringLiteral("Добрый день"), true, "UCS2"},
        {{"GSM", "HEX"}, "GSM", QStringLiteral("Добрый день"), true, "HEX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftIn.toStdString() + " " + c.charsetAfter);
        ModemProfile modem = profile(QStringLiteral("generic"));
        // charsets is what the device offers; charset is the set it starts in.
        modem.charsets = c.charsets;
        modem.charset = c.leftIn;
        start(modem);
        Options options;
        options.unicode = c.unicode;
        QString status;
        EXPECT_TRUE(send(Format::Text, c.message, options, status));
        EXPECT_EQ(status, QStringLiteral("Message sent successfully."));
        ASSERT_EQ(outbox().size(), 1);
        EXPECT_EQ(outbox()[0].text, c.message);
        EXPECT_TRUE(ask("AT+CSCS?\r\n").contains(QStringLiteral("\"%1\"").arg(c.charsetAfter)));
    }
}

// PDU mode sends octets rather than characters, so a device left in UCS2 must still report UCS2
// afterwards.
TEST_F(CharsetTest, PduFormatLeavesTheCharacterSetAlone) {
    ModemProfile modem = profile(QStringLiteral("generic"));
    modem.charset = "UCS2";
    start(modem);
    QString status;
    EXPECT_TRUE(send(Format::Pdu, QStringLiteral("Plain words"), Options(), status));
    ASSERT_EQ(outbox().size(), 1);
    EXPECT_EQ(outbox()[0].text, QStringLiteral("Plain words"));
    EXPECT_TRUE(ask("AT+CSCS?\r\n").contains(QStringLiteral("\"UCS2\"")));
}

using PduSeriesTest = SendFixture;

// 160 GSM characters would be one message to the default number, but the longer address makes the
// TPDU too large for one, so it goes as a two-part series with no text lost.
TEST_F(PduSeriesTest, ALongNumberPushesAFullMessageIntoASeries) {
    start(profile(QStringLiteral("generic")));
    Options options;
    options.number = QStringLiteral("+44770090012345"); // 14 digits: a TPDU of 155 octets
    const QString message = repeatTo(GsmPattern, 160);
    QString status;
    EXPECT_TRUE(send(Format::Pdu, message, options, status));
    ASSERT_EQ(outbox().size(), 2);
    EXPECT_EQ(joinedText(outbox()), message);
    EXPECT_EQ(outbox()[0].number, options.number);
}

// Two identical 301-character sends, two parts each; parts within a series share a reference and
// the two series must not share one.
TEST_F(PduSeriesTest, EachLongMessageHasAReferenceOfItsOwn) {
    start(profile(QStringLiteral("generic")));
    QString status;
    EXPECT_TRUE(send(Format::Pdu, repeatTo(GsmPattern, 301), Options(), status));
    EXPECT_TRUE(send(Format::Pdu, repeatTo(GsmPattern, 301), Options(), status));
    const QList<SubmittedMessage> messages = outbox();
    ASSERT_EQ(messages.size(), 4);
    EXPECT_EQ(messages[0].reference, messages[1].reference);
    EXPECT_EQ(messages[2].reference, messages[3].reference);
    EXPECT_NE(messages[0].reference, messages[2].reference);
}

} // namespace
