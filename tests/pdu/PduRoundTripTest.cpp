/*
 * Encodes with PDU, decodes with PduDecoder and compares what comes back. Single messages go
 * through EncodePDU, and series through partCount and one Encode_UDH_PDU object. Each part must
 * carry the shared reference, the right part number and no half of a surrogate pair at either end,
 * and the joined parts must equal the original text. Every check is repeated under four
 * service-centre and flash settings.
 */
#include "pdu/PDU.h"
#include "pdu/PduDecoder.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Every character of the GSM default alphabet (without the escape itself) and of its
// extension table.
const QString GsmDefault = QStringLiteral("@£$¥èéùìòÇ\nØø\rÅåΔ_ΦΓΛΩΠΨΣΘΞÆæßÉ !\"#¤%&'()*+,-./"
                                          "0123456789:;<=>?¡ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÑÜ§"
                                          "¿abcdefghijklmnopqrstuvwxyzäöñüà");
const QString GsmExtension = QStringLiteral("\f^{}\\[~]|€");
const QString Euro = QStringLiteral("€");
const QString Smiley = QStringLiteral("\U0001F600");
const QChar Zhe(0x0416);

const QString Number = "+447700900123";

struct Options {
    QString smsc;
    bool flash;
};
// Covers no service centre, one with a plus and one without, each with flash on or off at least
// once.
const Options AllOptions[] = {{"", false}, {"", true}, {"+447700900001", false}, {"12345", true}};

// The decoded PDU must carry the fields every PDU of ours carries.
void expectCommonFields(const SubmitPdu& pdu, const Options& o, bool unicode, int firstOctet) {
    EXPECT_EQ(pdu.hasServiceCentre, !o.smsc.isEmpty());
    EXPECT_EQ(pdu.serviceCentre, o.smsc);
    EXPECT_EQ(pdu.firstOctet, firstOctet);
    EXPECT_EQ(pdu.messageReference, 0);
    EXPECT_EQ(pdu.destination, Number);
    EXPECT_EQ(pdu.protocolIdentifier, 0);
    EXPECT_EQ(pdu.alphabet, unicode ? SubmitPdu::Alphabet::Ucs2 : SubmitPdu::Alphabet::Gsm7Bit);
    EXPECT_EQ(pdu.messageClass, o.flash ? 0 : -1);
    EXPECT_EQ(pdu.validityFormat, SubmitPdu::ValidityFormat::Relative);
    EXPECT_EQ(pdu.validityPeriod, QByteArray("\xFF"));
}

void expectSingleRoundTrip(const QString& message, bool unicode) {
    for (const Options& o : AllOptions) {
        const QString hex = PDU().EncodePDU(message, Number, o.smsc, 0, true, o.flash, unicode);
        const SubmitPdu pdu = PduDecoder::decode(hex);
        ASSERT_TRUE(pdu.ok()) << pdu.error.toStdString() << " in " << hex.toStdString();
        expectCommonFields(pdu, o, unicode, 0x11);
        EXPECT_FALSE(pdu.concatenated);
        EXPECT_EQ(pdu.text, message);
        // The service-centre field length is taken from the encoder itself, so tpduLength is
        // checked as the whole PDU minus that field.
        const int serviceCentreOctets = int(PDU::EncodeSMSCAddress(o.smsc).size() / 2);
        EXPECT_EQ(pdu.tpduLength, hex.size() / 2 - serviceCentreOctets);
    }
}

// Encodes the series as a sender does and checks what the phone puts together.
void expectSeriesRoundTrip(const QString& message, bool unicode, int expectedParts) {
    for (const Options& o : AllOptions) {
        PDU encoder;
        const int total = PDU::partCount(message, unicode);
        // A count of 0 skips the part-count check; the random test uses it because it does not
        // know the count.
        if (expectedParts > 0) {
            EXPECT_EQ(total, expectedParts);
        }
        QString joined;
        int reference = -1;
        for (int part = 1; part <= total; ++part) {
            const QString hex = encoder.Encode_UDH_PDU(message, Number, o.smsc, 0, true, o.flash,
                                                       total, part, unicode);
            const SubmitPdu pdu = PduDecoder::decode(hex);
            ASSERT_TRUE(pdu.ok()) << "part " << part << ": " << pdu.error.toStdString();
            expectCommonFields(pdu, o, unicode, 0x51);
            EXPECT_TRUE(pdu.concatenated);
            EXPECT_EQ(pdu.referenceBits, 16);
            // The first part fixes the reference that every later part must repeat.
            if (reference < 0)
                reference = pdu.reference;
            EXPECT_EQ(pdu.reference, reference);
            EXPECT_EQ(pdu.partsTotal, total);
            EXPECT_EQ(pdu.partNumber, part);
            ASSERT_FALSE(pdu.text.isEmpty()) << "empty part " << part;
            // Each part shows on its own: no half of a pair at either end.
            EXPECT_FALSE(pdu.text.back().isHighSurrogate()) << "part " << part;
            EXPECT_FALSE(pdu.text.front().isLowSurrogate()) << "part " << part;
            joined += pdu.text;
        }
        EXPECT_EQ(joined, message);
    }
}

TEST(PduRoundTrip, SingleMessages) {
    const QString cases7[] = {
        "hellohello",
        GsmDefault,
        GsmExtension,
        GsmDefault + GsmExtension, // 147 septets
        QString(160, 'x'),
        QString(150, 'x') + QString(5, '['),
        "",
    };
    for (const QString& message : cases7) {
        SCOPED_TRACE(message.toStdString());
        expectSingleRoundTrip(message, false);
    }
    const QString cases16[] = {
        "A",
        QString(70, Zhe),
        QString(68, Zhe) + Smiley,
        QStringLiteral("Grüße, Ελλάδα, ☎, ") + Smiley,
    };
    for (const QString& message : cases16) {
        SCOPED_TRACE(message.toStdString());
        expectSingleRoundTrip(message, true);
    }
}

TEST(PduRoundTrip, ConcatenatedSevenBit) {
    struct Case {
        const char* what;
        QString message;
        int parts;
    };
    const Case cases[] = {
        {"153 septets, escape across the first boundary", QString(151, 'a') + Euro, 2},
        {"160 septets", QString(160, 'a'), 2},
        {"161 septets", QString(161, 'a'), 2},
        {"161 septets, escape across the boundary", QString(151, 'a') + Euro + QString(8, 'b'), 2},
        {"escape ending exactly at the boundary", QString(150, 'a') + Euro + QString(8, 'b'), 2},
        {"304 septets pushed into a third part", QString(151, 'a') + Euro + QString(151, 'b'), 3},
        {"306 septets, escapes across both boundaries",
         QString(151, 'a') + Euro + QString(149, 'b') + "]" + "cc", 3},
        {"307 septets", QString(307, 'a'), 3},
        {"every GSM character, three times", (GsmDefault + GsmExtension).repeated(3),
         3},                                               // 441 septets
        {"only escaped characters", QString(400, '{'), 6}, // 800 septets, 151 per part
        {"longest message", QString(1600, 'z'), 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectSeriesRoundTrip(c.message, false, c.parts);
    }
}

TEST(PduRoundTrip, ConcatenatedUcs2) {
    struct Case {
        const char* what;
        QString message;
        int parts;
    };
    const Case cases[] = {
        {"70 units", QString(70, Zhe), 2},
        {"71 units", QString(71, Zhe), 2},
        {"132 units", QString(132, Zhe), 2},
        {"134 units", QString(134, Zhe), 3},
        {"135 units", QString(135, Zhe), 3},
        {"pair across the first boundary", QString(65, 'a') + Smiley + QString(10, 'b'), 2},
        {"pair ending exactly at the boundary", QString(64, 'a') + Smiley + QString(10, 'b'), 2},
        {"only pairs", Smiley.repeated(100), 4}, // 33 pairs per part
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectSeriesRoundTrip(c.message, true, c.parts);
    }
}

// Random texts of every length a message may have; any boundary fault shows up as a
// difference between what was sent and what the phone joins together.
TEST(PduRoundTrip, RandomMessages) {
    // A fixed seed makes a failing message repeat on every run.
    QRandomGenerator random(20240611);
    const QString gsm = GsmDefault + GsmExtension;
    const QString wide = QStringLiteral("Ж€ü☎") + Smiley;
    for (int round = 0; round < 60; ++round) {
        const bool unicode = round % 2 == 1;
        // bounded excludes the upper value, so lengths run from 1 to 1600; a pair added at the end
        // may take the message one unit past the drawn length.
        const int length = random.bounded(1, 1601);
        QString message;
        while (message.size() < length) {
            const QString& source = unicode ? wide : gsm;
            const int i = random.bounded(int(source.size()));
            // A drawn high surrogate brings its low half with it and a drawn low half is skipped,
            // so the text never holds an unpaired surrogate.
            if (source.at(i).isHighSurrogate())
                message += source.mid(i, 2);
            else if (!source.at(i).isLowSurrogate())
                message += source.at(i);
        }
        SCOPED_TRACE(message.size());
        expectSeriesRoundTrip(message, unicode, 0);
        if (PDU::fitsSingleMessage(message, unicode))
            expectSingleRoundTrip(message, unicode);
    }
}

} // namespace
