/*
 * Tests the PDU encoder: its static address, septet-mapping, packing and hex helpers, single
 * messages from EncodePDU, and splitting through partCount, fitsSingleMessage and Encode_UDH_PDU.
 * Concatenated output is read back with PduDecoder to check header layout and references. Part 1
 * on an object picks a reference that later parts of the same object reuse. Every new message, on
 * the same object, on another object or on another thread, must get a different reference.
 */
#include "pdu/PDU.h"
#include "pdu/PduDecoder.h"

#include <QSet>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

const QString Smiley = QStringLiteral("\U0001F600"); // two UTF-16 units

// Fixes the fourth and fifth EncodePDU arguments at 0 and true; the last check of SingleMessages
// shows that false in the fifth gives an empty string.
QString encodeSingle(const QString& message, const QString& number, const QString& smsc, bool flash,
                     bool unicode) {
    return PDU().EncodePDU(message, number, smsc, 0, true, flash, unicode);
}

// All parts of a message as a sender sends them: one object, part count from the encoder.
QStringList encodeSeries(const QString& message, bool unicode, const QString& smsc = {},
                         bool flash = false) {
    // One object serves every part because the reference picked for part 1 is reused by the later
    // parts, as the reference tests below require.
    PDU pdu;
    const int total = PDU::partCount(message, unicode);
    QStringList parts;
    for (int part = 1; part <= total; ++part)
        parts << pdu.Encode_UDH_PDU(message, "+447700900123", smsc, 0, true, flash, total, part,
                                    unicode);
    return parts;
}

TEST(PduEncoder, AddressFields) {
    struct Case {
        QString number;
        bool serviceCentre;
        QString field;
    };
    // For a destination the length octet counts digits, for a service centre it counts octets
    // including the type: "+12345" gives 05 against 04, and twelve digits give 0C against 07. An
    // empty number gives 00 either way.
    const Case cases[] = {
        {"+12345", false, "05912143F5"},
        {"+12345", true, "04912143F5"},
        {"", true, "00"},
        {"", false, "00"},
        {"0123456789", false, "0A811032547698"},
        {"+447700900123", false, "0C91447700091032"},
        {"+447700900123", true, "0791447700091032"},
    };
    for (const Case& c : cases) {
        const QString field = c.serviceCentre ? PDU::EncodeSMSCAddress(c.number)
                                              : PDU::EncodeDestinationAddress(c.number);
        EXPECT_EQ(field, c.field) << c.number.toStdString() << " sc=" << c.serviceCentre;
    }
}

TEST(PduEncoder, SingleMessages) {
    struct Case {
        QString message, smsc;
        bool flash, unicode;
        QString pdu;
    };
    // Flash and unicode each change only the coding scheme octet before the FF validity octet; the
    // smiley goes out as two UTF-16 units.
    const Case cases[] = {
        {"hellohello", "", false, false, "00110005912143F50000FF0AE8329BFD4697D9EC37"},
        {"hellohello", "+12345", false, false,
         "04912143F5110005912143F50000FF0AE8329BFD4697D9EC37"},
        {QStringLiteral("€"), "", false, false, "00110005912143F50000FF029B32"},
        {"@£$", "", false, false, "00110005912143F50000FF03808000"},
        {"hellohello", "", true, false, "00110005912143F50010FF0AE8329BFD4697D9EC37"},
        {"A", "", false, true, "00110005912143F50008FF020041"},
        {"A", "", true, true, "00110005912143F50018FF020041"},
        {Smiley, "", false, true, "00110005912143F50008FF04D83DDE00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encodeSingle(c.message, "+12345", c.smsc, c.flash, c.unicode), c.pdu)
            << c.message.toStdString();
    // Returns an empty string rather than a PDU when the fifth argument is false.
    EXPECT_EQ(PDU().EncodePDU("hello", "+12345", "", 0, false, false, false), "");
}

TEST(PduEncoder, FullSingleMessagesFillTheLongestTpdu) {
    // 12-digit number, no service centre: 1+1+8+1+1+1+1+140 octets.
    const QString gsm = encodeSingle(QString(160, 'x'), "+447700900123", "", false, false);
    // Halving counts octets, and one is subtracted for the empty service-centre octet, leaving
    // 154. 160 septets pack into 140 octets, and 70 UCS-2 units also take 140.
    EXPECT_EQ(gsm.size() / 2 - 1, 154);
    const QString ucs2 = encodeSingle(QString(70, QChar(0x0416)), "+447700900123", "", false, true);
    EXPECT_EQ(ucs2.size() / 2 - 1, 154);
}

TEST(PduEncoder, SevenBitPacking) {
    EXPECT_EQ(PDU::EncodeUserData(PDU::MapTo7BitAlphabet("hellohello")), "E8329BFD4697D9EC37");
    // 7 septets use 49 bits, so 7 octets or 14 digits; 8 septets fill exactly 7 octets; 152
    // septets use 1064 bits, which is 133 octets.
    EXPECT_EQ(PDU::EncodeUserData(QByteArray(7, 0x7F)).size(), 14);
    EXPECT_EQ(PDU::EncodeUserData(QByteArray(8, 0x7F)), "FFFFFFFFFFFFFF");
    EXPECT_EQ(PDU::EncodeUserData(QByteArray(152, 0x41)).size(), 2 * 133);
    // Each UTF-16 unit becomes four hex digits, so a surrogate pair gives two units.
    EXPECT_EQ(PDU::EncodeUserData_16_bit("A" + Smiley), "0041D83DDE00");
}

TEST(PduEncoder, CharacterMapping) {
    struct Case {
        QString character;
        int septet;
        bool escaped;
    };
    const Case cases[] = {
        {"@", 0x00, false},
        {"a", 0x61, false},
        {"$", 0x02, false},
        {QStringLiteral("Λ"), 0x14, false},
        {QStringLiteral("“"), 0x22, false},
        {QStringLiteral("€"), 0x65, true},
        {"\f", 0x0A, true},
        {"|x", 0x40, true}, // only the first character counts
        // Outside the alphabet: low seven bits, but never a bare escape septet.
        {QStringLiteral("ć"), 0x07, false},
        {QStringLiteral("ě"), '?', false},
        {"\x1B", '?', false},
    };
    for (const Case& c : cases) {
        // Starts the flag at the opposite of the expected value, so the check proves MapChar wrote
        // it.
        bool escaped = !c.escaped;
        EXPECT_EQ(PDU::MapChar(c.character, escaped), c.septet) << c.character.toStdString();
        EXPECT_EQ(escaped, c.escaped) << c.character.toStdString();
    }
    // Each extension character comes out as the escape septet 0x1B followed by its code.
    EXPECT_EQ(PDU::MapTo7BitAlphabet(QStringLiteral("a€[")), QByteArray("a\x1B\x65\x1B\x3C"));
}

TEST(PduEncoder, HexAndBitHelpers) {
    EXPECT_EQ(PDU::BCDEncode(0), "00");
    EXPECT_EQ(PDU::BCDEncode(10), "0A");
    // Only the low byte is kept: 0x1A0 gives A0.
    EXPECT_EQ(PDU::BCDEncode(0x1A0), "A0");
    EXPECT_EQ(PDU::PadZero("7", 3), "007");
    // PadZero never shortens a longer string.
    EXPECT_EQ(PDU::PadZero("1234", 2), "1234");
    EXPECT_EQ(PDU::Mid_String("abcdef", 2, 3), "cde");
    EXPECT_EQ(PDU::Mid_String("abcdef", -4, 2), "ab");
    EXPECT_EQ(PDU::Mid_String("abcdef", 4, 99), "ef");
    EXPECT_EQ(PDU::Mid_String("abcdef", 9, 2), "");
    EXPECT_EQ(PDU::Mid_String("abcdef", 1, -1), "");
    // The surrogate pair keeps its inner order, so reversing does not produce swapped halves.
    EXPECT_EQ(PDU::reverseString("ab" + Smiley + "c"), "c" + Smiley + "ba");
    EXPECT_EQ(PDU::hex2dec('7'), 7);
    EXPECT_EQ(PDU::hex2dec('b'), 11);
    EXPECT_EQ(PDU::hex2dec('F'), 15);
    EXPECT_EQ(PDU::hex2dec('g'), 0);
    EXPECT_EQ(PDU::hex2int("1aF"), 0x1AFu);
    EXPECT_EQ(PDU::ConvertToBinary(5), "00000101");
    EXPECT_EQ(PDU::ConvertToBinary(0xA0), "10100000");
    EXPECT_EQ(PDU::BinToDec("00000101"), 5u);
    EXPECT_EQ(PDU::Dec_Bin(5), "101");
    EXPECT_EQ(PDU::Dec_Bin(0), "0");
    EXPECT_EQ(PDU::Power2(10), 1024u);
    // Out of range for the result type, so 0 rather than a wrapped value.
    EXPECT_EQ(PDU::Power2(64), 0u);
}

TEST(PduEncoder, HexDecodersOfDeviceAnswers) {
    // DecodeUserData unpacks septets without alphabet translation, drops padding bits that do not
    // make a whole septet, and ignores a trailing non-hex digit.
    const std::pair<QString, QString> septetCases[] = {
        {"E8329BFD4697D9EC37", "hellohello"},
        {"C330", "Ca"},                // two septets; the zero bits after them are padding
        {"E170381C0E8701", "aaaaaaa"}, // seven septets in seven octets, no trailing "@"
        {"9B32", "\x1B"
                 "e"}, // codes as they are, no alphabet translation
        {"E8329BFD4697D9EC37Z", "hellohello"},
        {"", ""},
    };
    for (const auto& [hex, text] : septetCases)
        EXPECT_EQ(PDU::DecodeUserData(hex), text) << hex.toStdString();

    // DecodeUserData_16_bit reads four digits per unit and drops a trailing incomplete unit, so
    // "004" gives nothing and "004100" gives "A".
    const std::pair<QString, QString> unitCases[] = {
        {"0041", "A"},
        {"00410042", "AB"},
        {"20AC", QStringLiteral("€")}, // above 0xFF: the character itself
        {"D83DDE00", Smiley},
        {"004", ""},
        {"004100", "A"},
    };
    for (const auto& [hex, text] : unitCases)
        EXPECT_EQ(PDU::DecodeUserData_16_bit(hex), text) << hex.toStdString();
}

TEST(PduEncoder, PartCounts) {
    struct Case {
        const char* what;
        QString message;
        bool unicode;
        int parts;
        bool single;
    };
    const QString euro = QStringLiteral("€");
    // partCount counts parts as if the message were concatenated, 152 septets or 66 units each, so
    // 160 septets give 2 parts while still fitting a single message. 304 septets are exactly two
    // parts, but an escape pair or surrogate pair that would straddle a boundary moves to the next
    // part and makes 3.
    const Case cases[] = {
        {"empty", "", false, 1, true},
        {"160 septets", QString(160, 'a'), false, 2, true},
        {"161 septets", QString(161, 'a'), false, 2, false},
        {"159 characters, 161 septets", QString(159, 'a') + euro, false, 2, false},
        {"304 septets, exactly two parts", QString(304, 'a'), false, 2, false},
        {"304 septets, escape at the boundary", QString(151, 'a') + euro + QString(151, 'b'), false,
         3, false},
        {"70 units", QString(70, QChar(0x0416)), true, 2, true},
        {"71 units", QString(71, QChar(0x0416)), true, 2, false},
        {"132 units", QString(132, QChar(0x0416)), true, 2, false},
        {"132 units, pair at the boundary", QString(65, 'a') + Smiley + QString(65, 'b'), true, 3,
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PDU::partCount(c.message, c.unicode), c.parts) << c.what;
        EXPECT_EQ(PDU::fitsSingleMessage(c.message, c.unicode), c.single) << c.what;
    }
}

TEST(PduEncoder, ConcatenatedHeaderLayout) {
    const QStringList parts = encodeSeries(QString(161, 'a'), false);
    ASSERT_EQ(parts.size(), 2);
    // SMSC 00, first octet 51, MR 00, 12-digit number, PID 00, DCS 00, VP FF.
    const QString fixed = "0051000C914477000910320000FF";
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(parts[i].startsWith(fixed)) << parts[i].toStdString();
        const QString header = parts[i].mid(fixed.size() + 2, 14);
        EXPECT_TRUE(header.startsWith("060804")) << header.toStdString();
        EXPECT_EQ(header.right(4), QStringLiteral("020%1").arg(i + 1));
    }
    EXPECT_EQ(parts[0].mid(fixed.size(), 2), "A0"); // 8 header septets + 152
    EXPECT_EQ(parts[1].mid(fixed.size(), 2), "11"); // 8 header septets + 9
    EXPECT_EQ(parts[0].mid(fixed.size() + 8, 4), parts[1].mid(fixed.size() + 8, 4));

    const QStringList ucs2 = encodeSeries(QString(66, QChar(0x0416)) + "x", true);
    ASSERT_EQ(ucs2.size(), 2);
    // 8B is 139: seven header octets plus 132 octets of text.
    EXPECT_EQ(ucs2[0].mid(fixed.size(), 2), "8B"); // 7 header octets + 132
}

TEST(PduEncoder, InconsistentPartRequestsGiveNothing) {
    const QString message(200, 'a');
    PDU pdu;
    // A total that differs from partCount, a part number of 0 or above the total, or false in the
    // fifth argument each give an empty string.
    EXPECT_EQ(pdu.Encode_UDH_PDU(message, "+12345", "", 0, true, false, 3, 1, false), "");
    EXPECT_EQ(pdu.Encode_UDH_PDU(message, "+12345", "", 0, true, false, 2, 3, false), "");
    EXPECT_EQ(pdu.Encode_UDH_PDU(message, "+12345", "", 0, true, false, 2, 0, false), "");
    EXPECT_EQ(pdu.Encode_UDH_PDU(message, "+12345", "", 0, false, false, 2, 1, false), "");
    EXPECT_NE(pdu.Encode_UDH_PDU(message, "+12345", "", 0, true, false, 2, 2, false), "");
}

// Decodes and returns the reference; the EXPECT reports a failed decode instead of quietly
// comparing a meaningless reference.
int referenceOf(const QString& pdu) {
    const SubmitPdu decoded = PduDecoder::decode(pdu);
    EXPECT_TRUE(decoded.ok()) << decoded.error.toStdString();
    return decoded.reference;
}

TEST(PduEncoder, EveryMessageGetsItsOwnReference) {
    const QString message(400, 'a');
    const QStringList first = encodeSeries(message, false);
    const QStringList second = encodeSeries(message, false);
    ASSERT_EQ(first.size(), 3);
    for (const QString& part : first)
        EXPECT_EQ(referenceOf(part), referenceOf(first[0]));
    // Separate objects encoding the same text must still pick different references.
    EXPECT_NE(referenceOf(first[0]), referenceOf(second[0]));

    // Part 1 again on the same object starts a new message.
    PDU pdu;
    const QString a = pdu.Encode_UDH_PDU(message, "1", "", 0, true, false, 3, 1, false);
    const QString b = pdu.Encode_UDH_PDU(message, "1", "", 0, true, false, 3, 1, false);
    EXPECT_NE(referenceOf(a), referenceOf(b));
}

TEST(PduEncoder, WorkersEncodingAtOnceNeverShareAReference) {
    constexpr int Workers = 4;
    constexpr int MessagesEach = 2000;
    std::vector<QStringList> pdus(Workers);
    std::vector<std::thread> threads;
    for (int w = 0; w < Workers; ++w) {
        // Each worker builds a fresh PDU object per message, so distinct references across all
        // workers mean the generator is shared by objects and threads.
        threads.emplace_back([&pdus, w] {
            const QString message(170, QChar('a' + w));
            for (int m = 0; m < MessagesEach; ++m)
                pdus[w] << PDU().Encode_UDH_PDU(message, "1", "", 0, true, false, 2, 1, false);
        });
    }
    for (std::thread& t : threads)
        t.join();
    QSet<int> seen;
    for (const QStringList& list : pdus)
        for (const QString& pdu : list)
            seen.insert(referenceOf(pdu));
    // 8000 distinct values, which fits within a 16-bit reference.
    EXPECT_EQ(seen.size(), Workers * MessagesEach);
}

} // namespace
