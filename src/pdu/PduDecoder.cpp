/*
 * Parses one SMS-SUBMIT PDU given as hexadecimal text into a SubmitPdu, checking every length
 * against the octets present. decode rejects malformed hex first. Then a private decoder walks the
 * octets with a cursor, m_pos, in PDU order: service centre, first octet, reference, destination,
 * protocol identifier, coding scheme, validity period, then the user data and its header. Each
 * step calls need() before take(), and fail() stores the first error in m_result and returns
 * false, which stops the chain in run. The result comes back even after a failure, holding the
 * fields read so far and the error.
 */
#include "pdu/PduDecoder.h"

#include <utility>

namespace {

// The GSM 7-bit default alphabet, one character per septet value 0x00 to 0x7F. 0x1B is the
// escape to the extension table and never shown itself.
constexpr char16_t DefaultAlphabet[] = u"@£$¥èéùìòÇ\nØø\rÅå"
                                       u"Δ_ΦΓΛΩΠΨΣΘΞ"
                                       u"\x1B"
                                       u"ÆæßÉ"
                                       u" !\"#¤%&'()*+,-./"
                                       u"0123456789:;<=>?"
                                       u"¡ABCDEFGHIJKLMNO"
                                       u"PQRSTUVWXYZÄÖÑÜ§"
                                       u"¿abcdefghijklmno"
                                       u"pqrstuvwxyzäöñüà";
// 128 septets plus the terminating null of the literal; the assert catches an added or missing
// character.
static_assert(std::size(DefaultAlphabet) == 128 + 1);

constexpr quint8 Escape = 0x1B;

// The extension table (the septet after an escape); 0 where it defines nothing.
char16_t extensionCharacter(quint8 septet) {
    switch (septet) {
    case 0x0A:
        return u'\f';
    case 0x14:
        return u'^';
    case 0x28:
        return u'{';
    case 0x29:
        return u'}';
    case 0x2F:
        return u'\\';
    case 0x3C:
        return u'[';
    case 0x3D:
        return u'~';
    case 0x3E:
        return u']';
    case 0x40:
        return u'|';
    case 0x65:
        return u'€';
    default:
        return 0;
    }
}

// Semi-octet digits of address fields; 0xF is the filler of an odd count.
constexpr char16_t AddressDigits[] = u"0123456789*#abc";
// An odd-length number ends with 0xF in the high nibble of its last octet; inside the counted
// digits, semiOctetDigits treats it as an error.
constexpr quint8 Filler = 0xF;

// Bounds checked before any reading. 160 septets pack into (160*7+7)/8 = 140 octets, so both
// user-data limits come to the same size.
constexpr int MaxServiceCentreOctets = 11; // type octet and 10 digit octets
constexpr int MaxAddressDigits = 20;
constexpr int MaxSeptets = 160;
constexpr int MaxOctets = 140;

// Bits 4 to 6 of a type-of-address octet: 0x91 & 0x70 = 0x10 is International, and 0xD0 & 0x70 =
// 0x50 is Alphanumeric.
constexpr quint8 TypeOfNumberMask = 0x70;
constexpr quint8 International = 0x10;
constexpr quint8 Alphanumeric = 0x50;

bool isHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

} // namespace

SubmitPdu PduDecoder::decode(const QString& hex) {
    SubmitPdu invalid;
    // Checked in order (empty, odd length, then the first character that is not hex), and only the
    // first problem is reported.
    if (hex.isEmpty())
        invalid.error = QStringLiteral("empty PDU");
    else if (hex.size() % 2 != 0)
        invalid.error = QStringLiteral("odd number of hexadecimal digits (%1)").arg(hex.size());
    for (qsizetype i = 0; invalid.ok() && i < hex.size(); ++i) {
        if (!isHexDigit(hex.at(i)))
            invalid.error = QStringLiteral("not a hexadecimal digit at position %1").arg(i);
    }
    if (!invalid.ok())
        return invalid;
    // Once every digit has passed the check, fromHex is exact: "0011" gives the octets 0x00 and
    // 0x11.
    PduDecoder decoder(QByteArray::fromHex(hex.toLatin1()));
    decoder.run();
    // The result is moved out with its error, whether run succeeded or not.
    return std::move(decoder.m_result);
}

PduDecoder::PduDecoder(QByteArray octets)
    : m_octets(std::move(octets)) {}

bool PduDecoder::run() {
    if (!readServiceCentre())
        return false;
    // The octets after the service-centre field. It is set before the rest of the PDU is checked,
    // so it is present even on failure.
    m_result.tpduLength = int(m_octets.size()) - m_pos;
    if (!need(2, "first octet and message reference"))
        return false;
    const quint8 first = take();
    m_result.firstOctet = first;
    // The two low bits select the message type; only 01 is accepted, so 0x11 and 0x51 pass and
    // 0x02 fails.
    if ((first & 0x03) != 0x01)
        return fail(QStringLiteral("first octet %1 is not an SMS-SUBMIT")
                        .arg(first, 2, 16, QLatin1Char('0')));
    m_result.rejectDuplicates = first & 0x04;
    // The cast takes bits 3 and 4 as the enum value, so ValidityFormat must follow those bits;
    // readValidityPeriod depends on this being set here first.
    m_result.validityFormat = static_cast<SubmitPdu::ValidityFormat>((first >> 3) & 0x03);
    m_result.statusReportRequest = first & 0x20;
    m_result.userDataHeaderPresent = first & 0x40;
    m_result.replyPath = first & 0x80;
    m_result.messageReference = take();
    // One need(2) covers the protocol identifier and the coding scheme, so readDataCodingScheme
    // takes its octet without a check of its own.
    if (!readDestination() || !need(2, "protocol identifier and coding scheme"))
        return false;
    m_result.protocolIdentifier = take();
    // The order is required: the coding scheme sets the alphabet, which decides whether the
    // user-data length counts septets or octets.
    return readDataCodingScheme() && readValidityPeriod() && readUserData();
}

bool PduDecoder::fail(const QString& message) {
    m_result.error = message;
    return false;
}

bool PduDecoder::need(int count, const char* field) {
    // Compares with what is left after the cursor. take() does no bounds check, so each take()
    // here follows a need() that covers it.
    if (m_octets.size() - m_pos >= count)
        return true;
    return fail(QStringLiteral("the PDU ends inside the %1").arg(QLatin1String(field)));
}

quint8 PduDecoder::take() {
    return quint8(m_octets.at(m_pos++));
}

bool PduDecoder::readServiceCentre() {
    if (!need(1, "service-centre length"))
        return false;
    const int length = take();
    // Zero means no service-centre address, and hasServiceCentre stays false.
    if (length == 0)
        return true;
    if (length > MaxServiceCentreOctets)
        return fail(QStringLiteral("service-centre length %1 exceeds %2 octets")
                        .arg(length)
                        .arg(MaxServiceCentreOctets));
    // The length counts the type octet plus the digit octets. Length 4 with 91 21 43 F5 gives type
    // 0x91 and six semi-octets; the trailing F drops one, and the number is "+12345".
    if (!need(length, "service-centre address"))
        return false;
    m_result.hasServiceCentre = true;
    m_result.serviceCentreType = take();
    const QByteArray digits = m_octets.mid(m_pos, length - 1);
    m_pos += length - 1;
    // A length of 1 leaves no digits and an empty number.
    int digitCount = 2 * (length - 1);
    if (digitCount > 0 && quint8(digits.back()) >> 4 == Filler)
        --digitCount;
    const QString number = semiOctetDigits(digits, digitCount);
    // semiOctetDigits reports a filler inside the number only through fail(), so the result is
    // checked here.
    if (!m_result.ok())
        return false;
    const bool international = (m_result.serviceCentreType & TypeOfNumberMask) == International;
    m_result.serviceCentre = (international ? QStringLiteral("+") : QString()) + number;
    return true;
}

bool PduDecoder::readDestination() {
    if (!need(2, "destination length and type"))
        return false;
    const int digitCount = take();
    m_result.destinationType = take();
    // The type octet is taken first, so it is recorded even when the length is rejected.
    if (digitCount > MaxAddressDigits)
        return fail(QStringLiteral("destination length %1 exceeds %2 digits")
                        .arg(digitCount)
                        .arg(MaxAddressDigits));
    // Odd counts round up: 5 digits take 3 octets, and the unused high nibble of the last octet is
    // never read.
    const int octetCount = (digitCount + 1) / 2;
    if (!need(octetCount, "destination address"))
        return false;
    const QByteArray octets = m_octets.mid(m_pos, octetCount);
    m_pos += octetCount;
    const int typeOfNumber = m_result.destinationType & TypeOfNumberMask;
    // Example: 14 semi-octets fill 7 octets (56 bits), and 14*4/7 gives 8 septets of text.
    if (typeOfNumber == Alphanumeric) {
        // The length counts the semi-octets that hold the packed septets.
        m_result.destination = gsmText(octets, 0, digitCount * 4 / 7);
        return true;
    }
    const QString number = semiOctetDigits(octets, digitCount);
    m_result.destination =
        (typeOfNumber == International ? QStringLiteral("+") : QString()) + number;
    // destination keeps the digits read so far even when semiOctetDigits failed.
    return m_result.ok();
}

bool PduDecoder::readDataCodingScheme() {
    const quint8 dcs = take();
    m_result.dataCodingScheme = dcs;
    using Alphabet = SubmitPdu::Alphabet;
    const int group = dcs >> 4;
    // In groups 0 to 7, bit 5 means compression, bits 2 and 3 the alphabet, and bit 4 says that
    // bits 0 and 1 are a message class: 0x18 gives alphabet 2 and class 0.
    if (group <= 0x7) {
        // General data coding and the automatic-deletion group share one layout.
        if (dcs & 0x20)
            return fail(QStringLiteral("compressed user data is not supported"));
        const int alphabet = (dcs >> 2) & 0x03;
        if (alphabet == 3)
            return fail(QStringLiteral("coding scheme %1 uses a reserved alphabet")
                            .arg(dcs, 2, 16, QLatin1Char('0')));
        // The cast takes the alphabet bits as the enum value, so Alphabet must be ordered to
        // match.
        m_result.alphabet = static_cast<Alphabet>(alphabet);
        if (dcs & 0x10)
            m_result.messageClass = dcs & 0x03;
        return true;
    }
    // Groups 8 to B reach the reserved error.
    switch (group) {
    case 0xC: // message waiting, discard
    case 0xD: // message waiting, store
        m_result.alphabet = Alphabet::Gsm7Bit;
        return true;
    case 0xE: // message waiting, store, UCS-2
        m_result.alphabet = Alphabet::Ucs2;
        return true;
    case 0xF:
        // In group F, bit 2 picks 8-bit over 7-bit and bits 0 and 1 give the class: 0xF4 gives
        // 8-bit, class 0.
        m_result.alphabet = (dcs & 0x04) ? Alphabet::EightBit : Alphabet::Gsm7Bit;
        m_result.messageClass = dcs & 0x03;
        return true;
    default:
        return fail(
            QStringLiteral("coding scheme %1 is reserved").arg(dcs, 2, 16, QLatin1Char('0')));
    }
}

bool PduDecoder::readValidityPeriod() {
    using Format = SubmitPdu::ValidityFormat;
    const Format format = m_result.validityFormat;
    if (format == Format::Absent)
        return true;
    // The relative format takes 1 octet, the other two take 7.
    const int length = format == Format::Relative ? 1 : 7;
    if (!need(length, "validity period"))
        return false;
    m_result.validityPeriod = m_octets.mid(m_pos, length);
    m_pos += length;
    const QByteArray& vp = m_result.validityPeriod;
    if (format == Format::Relative)
        m_result.validityMinutes = relativeMinutes(quint8(vp.at(0)));
    else if (format == Format::Enhanced && (vp.at(0) & 0x07) == 0x01)
        m_result.validityMinutes = relativeMinutes(quint8(vp.at(1)));
    return true;
}

int PduDecoder::relativeMinutes(quint8 value) {
    // Four bands. 0 gives 5 minutes, and 143 gives 12 hours, in 5-minute steps. 144 to 167 add
    // 30-minute steps up to 24 hours. 168 to 196 give 2 to 30 days. 197 to 255 give 5 to 63 weeks.
    if (value <= 143)
        return (value + 1) * 5;
    if (value <= 167)
        return 12 * 60 + (value - 143) * 30;
    if (value <= 196)
        return (value - 166) * 24 * 60;
    return (value - 192) * 7 * 24 * 60;
}

bool PduDecoder::readUserData() {
    using Alphabet = SubmitPdu::Alphabet;
    if (!need(1, "user data length"))
        return false;
    const int length = take();
    m_result.userDataLength = length;
    const bool septets = m_result.alphabet == Alphabet::Gsm7Bit;
    // Only GSM 7-bit counts septets; UCS-2 and 8-bit count octets.
    if (length > (septets ? MaxSeptets : MaxOctets))
        return fail(QStringLiteral("user data length %1 exceeds %2 %3")
                        .arg(length)
                        .arg(septets ? MaxSeptets : MaxOctets)
                        .arg(septets ? QStringLiteral("septets") : QStringLiteral("octets")));
    // Septets rounded up to whole octets: 160 gives 140, and 10 gives 9.
    const int octetCount = septets ? (length * 7 + 7) / 8 : length;
    const int remaining = int(m_octets.size()) - m_pos;
    if (remaining < octetCount)
        return fail(
            QStringLiteral("the user data has %1 of its %2 octets").arg(remaining).arg(octetCount));
    // Octets past the user data are rejected, not ignored, so the PDU must end where its length
    // says.
    if (remaining > octetCount)
        return fail(QStringLiteral("%1 octets follow the user data").arg(remaining - octetCount));
    const QByteArray userData = m_octets.mid(m_pos, octetCount);
    m_pos += octetCount;

    int headerOctets = 0;
    if (m_result.userDataHeaderPresent) {
        if (userData.isEmpty())
            return fail(QStringLiteral("the user-data header is missing"));
        // The first octet is the header length without itself: 05 means 6 header octets.
        headerOctets = quint8(userData.at(0)) + 1;
        if (headerOctets > userData.size())
            return fail(QStringLiteral("the user-data header (%1 octets) is longer than the "
                                       "user data (%2 octets)")
                            .arg(headerOctets)
                            .arg(userData.size()));
        if (!readHeader(userData.mid(1, headerOctets - 1)))
            return false;
    }

    switch (m_result.alphabet) {
    case Alphabet::Gsm7Bit: {
        // Text starts at the first septet boundary after the header (fill bits between).
        const int headerSeptets = (headerOctets * 8 + 6) / 7;
        // The header septets are part of the length, so the text has length - headerSeptets
        // septets.
        if (headerSeptets > length)
            return fail(QStringLiteral("the user-data header is longer than the user data"));
        m_result.text = gsmText(userData, headerSeptets, length - headerSeptets);
        return true;
    }
    case Alphabet::Ucs2: {
        const QByteArray body = userData.mid(headerOctets);
        if (body.size() % 2 != 0)
            return fail(QStringLiteral("odd number of UCS-2 octets (%1)").arg(body.size()));
        // Big-endian pairs: 00 41 gives 'A'. A surrogate pair passes through as two units.
        m_result.text.reserve(body.size() / 2);
        for (qsizetype i = 0; i < body.size(); i += 2)
            m_result.text.append(QChar(char16_t(quint8(body.at(i)) << 8 | quint8(body.at(i + 1)))));
        return true;
    }
    case Alphabet::EightBit:
        // Each octet becomes the Latin-1 character of its value.
        m_result.text = QString::fromLatin1(userData.mid(headerOctets));
        return true;
    }
    // Reached only for an alphabet value outside the three cases.
    return true;
}

bool PduDecoder::readHeader(const QByteArray& header) {
    // Walks triples of element id, length and data. An element running past the end fails; unknown
    // ids are skipped only after their bounds are checked.
    for (qsizetype i = 0; i < header.size();) {
        if (i + 2 > header.size())
            return fail(QStringLiteral("the user-data header ends inside an element"));
        const quint8 id = quint8(header.at(i));
        const int length = quint8(header.at(i + 1));
        const QByteArray data = header.mid(i + 2, length);
        if (data.size() != length)
            return fail(QStringLiteral("header element %1 runs past the header")
                            .arg(id, 2, 16, QLatin1Char('0')));
        i += 2 + length;
        if (id != 0x00 && id != 0x08)
            continue; // elements a phone may ignore
        // Element 00 has an 8-bit reference in 3 octets and element 08 a 16-bit one in 4; in both,
        // the last two octets are the total and the part number. Example: 08 04 12 34 03 02 gives
        // reference 0x1234, part 2 of 3. When several appear, the last one read sets the result.
        const int expected = id == 0x00 ? 3 : 4;
        if (length != expected)
            return fail(QStringLiteral("concatenation element %1 has length %2, not %3")
                            .arg(id, 2, 16, QLatin1Char('0'))
                            .arg(length)
                            .arg(expected));
        const auto octet = [&](int k) { return int(quint8(data.at(k))); };
        m_result.concatenated = true;
        m_result.referenceBits = id == 0x00 ? 8 : 16;
        m_result.reference = id == 0x00 ? octet(0) : octet(0) << 8 | octet(1);
        m_result.partsTotal = octet(expected - 2);
        m_result.partNumber = octet(expected - 1);
        // Part numbers run from 1 to the total, and a total of 0 is rejected.
        if (m_result.partsTotal == 0 || m_result.partNumber == 0 ||
            m_result.partNumber > m_result.partsTotal)
            return fail(QStringLiteral("part %1 of %2 is not a valid part number")
                            .arg(m_result.partNumber)
                            .arg(m_result.partsTotal));
    }
    return true;
}

QString PduDecoder::gsmText(const QByteArray& userData, int firstSeptet, int septetCount) const {
    QString text;
    text.reserve(septetCount);
    bool escaped = false;
    for (int k = 0; k < septetCount; ++k) {
        // Septet k starts at bit 7*(firstSeptet + k). With a shift of 0 or 1 all seven bits lie in
        // one octet; otherwise the next octet gives the high bits. Example: bit 14 is octet 1
        // shifted by 6, plus 5 bits of octet 2.
        const int bit = (firstSeptet + k) * 7;
        const int index = bit / 8;
        const int shift = bit % 8;
        // A count reaching past the data ends the text early rather than failing.
        if (index >= userData.size())
            break;
        quint32 value = quint8(userData.at(index)) >> shift;
        if (shift > 1 && index + 1 < userData.size())
            value |= quint32(quint8(userData.at(index + 1))) << (8 - shift);
        const quint8 septet = value & 0x7F;
        if (escaped) {
            escaped = false;
            const char16_t extension = extensionCharacter(septet);
            // A second escape is reserved for a further table and shows as a space; a code
            // the extension table lacks shows as its default-alphabet character.
            if (septet == Escape)
                text.append(QLatin1Char(' '));
            else
                text.append(QChar(extension ? extension : DefaultAlphabet[septet]));
        } else if (septet == Escape) {
            // An escape as the last septet adds nothing.
            escaped = true;
        } else {
            text.append(QChar(DefaultAlphabet[septet]));
        }
    }
    return text;
}

QString PduDecoder::semiOctetDigits(const QByteArray& octets, int digitCount) {
    QString digits;
    for (int i = 0; i < digitCount; ++i) {
        // Low nibble first, then high: octet 0x21 gives "12".
        const quint8 octet = quint8(octets.at(i / 2));
        const quint8 nibble = i % 2 == 0 ? octet & 0x0F : octet >> 4;
        // Returns the digits before the filler; the caller must check m_result.ok().
        if (nibble == Filler) {
            fail(
                QStringLiteral("filler semi-octet F inside a number of %1 digits").arg(digitCount));
            return digits;
        }
        // Nibbles 0xA to 0xE give '*', '#', 'a', 'b' and 'c'.
        digits.append(QChar(AddressDigits[nibble]));
    }
    return digits;
}
