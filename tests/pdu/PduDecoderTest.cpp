/*
 * Checks PduDecoder::decode, which turns an SMS-SUBMIT PDU given as hex digits into a SubmitPdu
 * whose ok() and error report failure and whose fields hold each decoded header value and the
 * text. Hand-packed PDUs are compared field by field first. Further tests cover addresses, septet
 * escapes, validity formats and data coding schemes. A table of malformed inputs is matched by a
 * piece of each error message, and every octet-aligned truncation and every value of every octet
 * is tried, so decode must return a result for any input.
 */
#include "pdu/PduDecoder.h"

#include <gtest/gtest.h>

namespace {

using Alphabet = SubmitPdu::Alphabet;
using ValidityFormat = SubmitPdu::ValidityFormat;

// PDUs packed by hand, independent of our encoder.
const QString IndustryHelloHello = "0011000B916407281553F80000AA0AE8329BFD4697D9EC37";
const QString EightBitReferenceWithFillBit = "00410005912143F5000009050003CC02019069";
const QString SixteenBitReferenceUcs2 = "00510005912143F50008FF0B060804ABCD030200410042";
const QString WithServiceCentre = "0791447700091032110005912143F50000FF029B32";

// messageClass -1 marks a coding scheme that carries no class, and validityMinutes is the relative
// period turned into minutes, here four days.
TEST(PduDecoder, KnownGoodSubmit) {
    const SubmitPdu pdu = PduDecoder::decode(IndustryHelloHello);
    ASSERT_TRUE(pdu.ok()) << pdu.error.toStdString();
    EXPECT_FALSE(pdu.hasServiceCentre);
    EXPECT_EQ(pdu.firstOctet, 0x11);
    EXPECT_EQ(pdu.validityFormat, ValidityFormat::Relative);
    EXPECT_FALSE(pdu.userDataHeaderPresent);
    EXPECT_FALSE(pdu.rejectDuplicates);
    EXPECT_FALSE(pdu.statusReportRequest);
    EXPECT_EQ(pdu.messageReference, 0);
    EXPECT_EQ(pdu.destination, "+46708251358");
    EXPECT_EQ(pdu.destinationType, 0x91);
    EXPECT_EQ(pdu.protocolIdentifier, 0);
    EXPECT_EQ(pdu.alphabet, Alphabet::Gsm7Bit);
    EXPECT_EQ(pdu.messageClass, -1);
    EXPECT_EQ(pdu.validityMinutes, 4 * 24 * 60);
    EXPECT_EQ(pdu.userDataLength, 10);
    EXPECT_EQ(pdu.text, "hellohello");
    // tpduLength counts only the octets after the service-centre field, as the round-trip tests
    // check for PDUs with and without one.
    EXPECT_EQ(pdu.tpduLength, 23);
}

TEST(PduDecoder, ConcatenationHeaders) {
    // 6-octet header, 8-bit reference: one fill bit before the text's first septet.
    const SubmitPdu eight = PduDecoder::decode(EightBitReferenceWithFillBit);
    // ASSERT rather than EXPECT, so a failed decode stops here instead of reporting every field of
    // an empty result.
    ASSERT_TRUE(eight.ok()) << eight.error.toStdString();
    EXPECT_EQ(eight.validityFormat, ValidityFormat::Absent);
    EXPECT_TRUE(eight.concatenated);
    // referenceBits tells which of the two concatenation header forms was read; the second PDU
    // below uses the 16-bit one.
    EXPECT_EQ(eight.referenceBits, 8);
    EXPECT_EQ(eight.reference, 0xCC);
    EXPECT_EQ(eight.partsTotal, 2);
    EXPECT_EQ(eight.partNumber, 1);
    EXPECT_EQ(eight.text, "Hi");

    const SubmitPdu sixteen = PduDecoder::decode(SixteenBitReferenceUcs2);
    ASSERT_TRUE(sixteen.ok()) << sixteen.error.toStdString();
    EXPECT_EQ(sixteen.alphabet, Alphabet::Ucs2);
    EXPECT_EQ(sixteen.referenceBits, 16);
    EXPECT_EQ(sixteen.reference, 0xABCD);
    EXPECT_EQ(sixteen.partsTotal, 3);
    EXPECT_EQ(sixteen.partNumber, 2);
    EXPECT_EQ(sixteen.text, "AB");
    // The relative period here comes out in weeks, 63 of them, so the conversion must not overflow
    // or clamp at the day range.
    EXPECT_EQ(sixteen.validityMinutes, 63 * 7 * 24 * 60);
}

TEST(PduDecoder, AddressesAndEscapes) {
    const SubmitPdu sc = PduDecoder::decode(WithServiceCentre);
    ASSERT_TRUE(sc.ok()) << sc.error.toStdString();
    EXPECT_TRUE(sc.hasServiceCentre);
    // Type 0x91 numbers come back with a leading plus; the national case below has none, and an
    // alphanumeric destination decodes to letters rather than digits.
    EXPECT_EQ(sc.serviceCentre, "+447700900123");
    EXPECT_EQ(sc.serviceCentreType, 0x91);
    EXPECT_EQ(sc.destination, "+12345");
    EXPECT_EQ(sc.text, QStringLiteral("€"));
    EXPECT_EQ(sc.tpduLength, 13);

    const SubmitPdu national = PduDecoder::decode("04812143F51100048110320000FF00");
    ASSERT_TRUE(national.ok()) << national.error.toStdString();
    EXPECT_EQ(national.serviceCentre, "12345");
    EXPECT_EQ(national.destination, "0123");

    const SubmitPdu alphanumeric = PduDecoder::decode("00010006D041E110000000");
    ASSERT_TRUE(alphanumeric.ok()) << alphanumeric.error.toStdString();
    EXPECT_EQ(alphanumeric.destination, "ABC");

    // Escape then escape (reserved): a space; escape then a code the extension table lacks:
    // the default character; a trailing escape shows nothing.
    const std::pair<QString, QString> septetCases[] = {
        {"039B4D10", " A"},  // 1B 1B 41
        {"029B20", "A"},     // 1B 41
        {"02C10D", "A"},     // 41 1B
        {"031B4509", "\f%"}, // 1B 0A 25
    };
    for (const auto& [userData, text] : septetCases) {
        // The fixed prefix has no validity period and a 7-bit coding scheme, so each entry
        // supplies only the user data length and the packed septets.
        const SubmitPdu pdu = PduDecoder::decode("00010005912143F50000" + userData);
        ASSERT_TRUE(pdu.ok()) << userData.toStdString() << ": " << pdu.error.toStdString();
        EXPECT_EQ(pdu.text, text) << userData.toStdString();
    }
}

TEST(PduDecoder, ValidityPeriods) {
    struct Case {
        QString pdu;
        ValidityFormat format;
        QByteArray rawHex;
        int minutes;
    };
    // Absent and Absolute both give -1 minutes because neither holds a span to convert; Absolute
    // still keeps its seven raw octets. The relative codes map as 00 to 5 minutes, A7 to one day
    // and C4 to 30 days.
    const Case cases[] = {
        {"00010005912143F5000000", ValidityFormat::Absent, "", -1},
        {"00110005912143F500000000", ValidityFormat::Relative, "00", 5},
        {"00110005912143F50000A700", ValidityFormat::Relative, "A7", 24 * 60},
        {"00110005912143F50000C400", ValidityFormat::Relative, "C4", 30 * 24 * 60},
        {"00090005912143F50000"
         "01AA0000000000"
         "00",
         ValidityFormat::Enhanced, "01AA0000000000", 4 * 24 * 60},
        {"00190005912143F50000"
         "32301291715400"
         "00",
         ValidityFormat::Absolute, "32301291715400", -1},
    };
    for (const Case& c : cases) {
        const SubmitPdu pdu = PduDecoder::decode(c.pdu);
        ASSERT_TRUE(pdu.ok()) << c.pdu.toStdString() << ": " << pdu.error.toStdString();
        EXPECT_EQ(pdu.validityFormat, c.format) << c.pdu.toStdString();
        // The raw period is kept byte for byte alongside the minutes, so both must match.
        EXPECT_EQ(pdu.validityPeriod, QByteArray::fromHex(c.rawHex)) << c.pdu.toStdString();
        EXPECT_EQ(pdu.validityMinutes, c.minutes) << c.pdu.toStdString();
    }
}

TEST(PduDecoder, DataCodingSchemes) {
    struct Case {
        QString dcs;
        Alphabet alphabet;
        int messageClass;
    };
    // The upper groups such as C0, E0 and F0 must still yield an alphabet, and F0 and F5 also a
    // class.
    const Case cases[] = {
        {"00", Alphabet::Gsm7Bit, -1},  {"10", Alphabet::Gsm7Bit, 0},
        {"08", Alphabet::Ucs2, -1},     {"18", Alphabet::Ucs2, 0},
        {"04", Alphabet::EightBit, -1}, {"12", Alphabet::Gsm7Bit, 2},
        {"F0", Alphabet::Gsm7Bit, 0},   {"F5", Alphabet::EightBit, 1},
        {"C0", Alphabet::Gsm7Bit, -1},  {"E0", Alphabet::Ucs2, -1},
        {"48", Alphabet::Ucs2, -1},
    };
    for (const Case& c : cases) {
        // A first octet without a validity period puts the coding scheme right after the protocol
        // identifier, followed by a zero user data length.
        const SubmitPdu pdu = PduDecoder::decode("00010005912143F500" + c.dcs + "00");
        ASSERT_TRUE(pdu.ok()) << c.dcs.toStdString() << ": " << pdu.error.toStdString();
        EXPECT_EQ(pdu.alphabet, c.alphabet) << c.dcs.toStdString();
        EXPECT_EQ(pdu.messageClass, c.messageClass) << c.dcs.toStdString();
    }
}

TEST(PduDecoder, MalformedInputGivesAnError) {
    // Each reason is a substring of the expected error, so the wording of decoder errors is part
    // of what these tests fix; rewording a message breaks the matching case.
    const std::pair<QString, QString> cases[] = {
        {"", "empty PDU"},
        {"001", "odd number of hexadecimal digits"},
        {"0G", "not a hexadecimal digit at position 1"},
        {"00", "ends inside the first octet"},
        {"0C91447700091032000000000011", "service-centre length 12"},
        {"001000", "is not an SMS-SUBMIT"},
        {"00110015912143F5", "destination length 21"},
        {"00110005912143", "ends inside the destination address"},
        {"00110006912143F50000FF00", "filler"},
        {"0011000591F143F50000FF00", "filler"},
        {"00110005912143F500", "ends inside the protocol identifier"},
        {"00110005912143F50000", "ends inside the validity period"},
        {"00110005912143F50000FF", "ends inside the user data length"},
        {"00010005912143F5008000", "is reserved"},
        {"00010005912143F5000C00", "reserved alphabet"},
        {"00010005912143F5002400", "compressed"},
        {"00110005912143F50000FFA1", "user data length 161 exceeds 160 septets"},
        {"00110005912143F50008FF8D", "exceeds 140 octets"},
        {"00110005912143F50000FF0AE8329B", "has 3 of its 9 octets"},
        {"00110005912143F50000FF0AE8329BFD4697D9EC3700", "1 octets follow"},
        {"00110005912143F50008FF03004100", "odd number of UCS-2 octets"},
        {"00510005912143F50008FF020608", "longer than the user data"},
        {"00510005912143F50000FF06050003CC0201", "header is longer than the user data"},
        {"00510005912143F50008FF06050803ABCD02", "element 08 has length 3, not 4"},
        {"00510005912143F50008FF03020804", "runs past the header"},
        {"00510005912143F50008FF0201FF", "ends inside an element"},
        {"00510005912143F50008FF07060804ABCD0300", "part 0 of 3"},
        {"00510005912143F50008FF07060804ABCD0304", "part 4 of 3"},
    };
    for (const auto& [hex, reason] : cases) {
        const SubmitPdu pdu = PduDecoder::decode(hex);
        EXPECT_FALSE(pdu.ok()) << hex.toStdString();
        // contains() allows the error to carry extra detail around the reason.
        EXPECT_TRUE(pdu.error.contains(reason))
            << hex.toStdString() << ": " << pdu.error.toStdString();
    }
}

TEST(PduDecoder, EveryTruncationIsAnError) {
    for (const QString& whole : {IndustryHelloHello, EightBitReferenceWithFillBit,
                                 SixteenBitReferenceUcs2, WithServiceCentre}) {
        // The whole PDU must decode first, or the failing prefixes below would prove nothing.
        ASSERT_TRUE(PduDecoder::decode(whole).ok());
        // Lengths step by two so every prefix is whole octets, from the empty string up to one
        // octet short; odd digit counts have their own error case.
        for (qsizetype length = 0; length < whole.size(); length += 2)
            EXPECT_FALSE(PduDecoder::decode(whole.left(length)).ok())
                << whole.left(length).toStdString();
    }
}

TEST(PduDecoder, CorruptedOctetsNeverBreakIt) {
    // Every value of every octet of a concatenated PDU: lengths and header fields go
    // out of range in every way; the decoder must answer each with a result.
    const QByteArray valid = QByteArray::fromHex(SixteenBitReferenceUcs2.toLatin1());
    // Counted so the test fails if decode accepts every corruption and never reports an error.
    int errors = 0;
    for (qsizetype i = 0; i < valid.size(); ++i) {
        for (int value = 0; value < 256; ++value) {
            QByteArray bytes = valid;
            bytes[i] = char(value);
            const SubmitPdu pdu = PduDecoder::decode(QString::fromLatin1(bytes.toHex()));
            if (!pdu.ok())
                ++errors;
            else
                EXPECT_LE(pdu.text.size(), 160) << bytes.toHex().toStdString();
        }
    }
    EXPECT_GT(errors, 0);
}

} // namespace
