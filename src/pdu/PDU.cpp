/*
 * Assembles SMS-SUBMIT PDUs as uppercase hexadecimal text by chaining fixed field strings with the
 * encoded addresses, the coding scheme and the user data. Text meant for 7-bit goes through a
 * 65536-entry table built once, giving septets with escapes inline, which EncodeUserData then
 * packs into octets. UCS-2 text becomes four hex digits per UTF-16 unit. Encode_UDH_PDU keeps the
 * split parts and the reference in the object between calls, so the parts of one message must come
 * from one object, starting with part 1. The rest are small hex and binary conversions, some of
 * which the encoders and decoders here use.
 */
#include "pdu/PDU.h"

#include <QRandomGenerator>
#include <QStringBuilder>

#include <algorithm>
#include <array>
#include <atomic>

namespace {

// Prefix septet for extension-table characters: MapTo7BitAlphabet writes it, and septetPartEnds
// avoids ending a part just after it.
constexpr quint8 EscapeSeptet = 0x1B;
// Set in a map entry when the character needs the escape septet in front.
constexpr quint8 EscapedFlag = 0x80;
constexpr char HexDigits[] = "0123456789ABCDEF";

// A zero length octet, used when the number is empty so that the device picks its own service
// centre; EncodeAddress also returns it for an empty destination.
const QString NoServiceCentre = QStringLiteral("00");
const QString SubmitFirstOctet = QStringLiteral("11");
// The plain submit first octet with the user-data-header bit added, 0x11 | 0x40 = 0x51; PduDecoder
// reads that bit as userDataHeaderPresent.
const QString SubmitWithHeaderFirstOctet = QStringLiteral("51");
const QString MessageReference = QStringLiteral("00");
const QString ProtocolIdentifier = QStringLiteral("00");
// As a relative validity octet, relativeMinutes reads 0xFF as (255 - 192) weeks, the largest
// relative value.
const QString LongestValidity = QStringLiteral("FF");
// 0x91 & 0x70 = 0x10 is what PduDecoder treats as International; 0x81 & 0x70 = 0 gives a number
// without "+".
const QString InternationalType = QStringLiteral("91");
const QString UnknownType = QStringLiteral("81");
// Header length 6, element 08 (concatenation, 16-bit reference), element length 4.
const QString ConcatenationHeaderStart = QStringLiteral("060804");
// The 7-octet header is exactly 8 septets, so 7-bit text after it needs no fill bits.
constexpr int HeaderSeptets = 8;
// UCS-2 part lengths count octets, so the header adds its 7 octets; 7-bit lengths count septets
// and add HeaderSeptets instead.
constexpr int HeaderOctets = 7;

// In the escaped table, septet is the code that follows 0x1B, not the character's own septet.
struct GsmEntry {
    char16_t character;
    quint8 septet;
};

// Characters whose GSM septet differs from the low seven bits of their code.
constexpr GsmEntry GsmCharacters[] = {
    {u'@', 0x00}, {u'£', 0x01}, {u'$', 0x02}, {u'¥', 0x03}, {u'è', 0x04}, {u'é', 0x05},
    {u'ù', 0x06}, {u'ì', 0x07}, {u'ò', 0x08}, {u'Ç', 0x09}, {u'Ø', 0x0B}, {u'ø', 0x0C},
    {u'Å', 0x0E}, {u'å', 0x0F}, {u'Δ', 0x10}, {u'_', 0x11}, {u'Φ', 0x12}, {u'Γ', 0x13},
    {u'Λ', 0x14}, {u'Ω', 0x15}, {u'Π', 0x16}, {u'Ψ', 0x17}, {u'Σ', 0x18}, {u'Θ', 0x19},
    {u'Ξ', 0x1A}, {u'Æ', 0x1C}, {u'æ', 0x1D}, {u'ß', 0x1E}, {u'É', 0x1F}, {u'!', 0x21},
    {u'“', 0x22}, {u'#', 0x23}, {u'¤', 0x24}, {u'%', 0x25}, {u'&', 0x26}, {u'‘', 0x27},
    {u'*', 0x2A}, {u'+', 0x2B}, {u',', 0x2C}, {u'-', 0x2D}, {u'.', 0x2E}, {u':', 0x3A},
    {u';', 0x3B}, {u'=', 0x3D}, {u'?', 0x3F}, {u'¡', 0x40}, {u'Ä', 0x5B}, {u'Ö', 0x5C},
    {u'Ñ', 0x5D}, {u'Ü', 0x5E}, {u'§', 0x5F}, {u'¿', 0x60}, {u'ä', 0x7B}, {u'ö', 0x7C},
    {u'ñ', 0x7D}, {u'ü', 0x7E}, {u'à', 0x7F},
};

// Characters sent as the escape septet followed by these codes.
constexpr GsmEntry GsmEscapedCharacters[] = {
    {u'\f', 0x0A}, {u'^', 0x14}, {u'{', 0x28}, {u'}', 0x29}, {u'\\', 0x2F},
    {u'[', 0x3C},  {u'~', 0x3D}, {u']', 0x3E}, {u'|', 0x40}, {u'€', 0x65},
};

// One entry per UTF-16 unit, so that mapping a long text is one index per character.
const std::array<quint8, 0x10000>& gsmMap() {
    // Built on the first call only, and C++ static initialisation is thread safe, so the sending
    // threads may race on that call. Order matters: the low-seven-bit fill is overwritten by
    // GsmCharacters and then by GsmEscapedCharacters, so '{' (0x7B), whose low bits equal the
    // septet of 'ä', ends up as 0x28 with the escape flag.
    static const std::array<quint8, 0x10000> map = [] {
        std::array<quint8, 0x10000> m{};
        for (std::size_t unit = 0; unit < m.size(); ++unit) {
            // Example: U+00E1 keeps 0x61 and goes out as 'a', and U+009B would give 0x1B and
            // becomes '?'.
            const quint8 low = unit & 0x7F;
            // A character outside the alphabet keeps its low seven bits, except that it must
            // never become a bare escape septet, which would swallow the next character.
            m[unit] = low == EscapeSeptet ? quint8('?') : low;
        }
        for (const GsmEntry& e : GsmCharacters)
            m[e.character] = e.septet;
        for (const GsmEntry& e : GsmEscapedCharacters)
            m[e.character] = e.septet | EscapedFlag;
        return m;
    }();
    return map;
}

// High nibble first, uppercase: 0x2C gives "2C".
void appendHexOctet(QString& out, quint8 octet) {
    out.append(QLatin1Char(HexDigits[octet >> 4]));
    out.append(QLatin1Char(HexDigits[octet & 0x0F]));
}

// Every concatenated message takes the next value, so that a phone never joins parts of two
// messages; the start is random so that references do not repeat across restarts.
quint16 nextConcatenationReference() {
    // Seeded once from the system generator. A 16-bit unsigned fetch_add wraps from 65535 to 0,
    // and relaxed order is enough because only the returned value is used.
    static std::atomic<quint16> counter(
        static_cast<quint16>(QRandomGenerator::system()->generate()));
    return counter.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

QString PDU::EncodePDU(const QString& message, const QString& strDestinationAddress,
                       const QString& strSMSCAddress, int /*intActualPDULength*/,
                       bool blnIncludeSMSC, bool flash_msg, bool unicode) const {
    // Gives an empty string, not a PDU without a service-centre field, when blnIncludeSMSC is
    // false.
    if (!blnIncludeSMSC)
        return {};
    QString userDataLength;
    QString userData;
    if (unicode) {
        // For UCS-2 the length is in octets, 2 per UTF-16 unit, so 70 units give 140 (8C).
        userDataLength = BCDEncode(int(2 * message.size()));
        userData = EncodeUserData_16_bit(message);
    } else {
        const QByteArray septets = MapTo7BitAlphabet(message);
        // For 7-bit the length counts septets, so each escaped character counts twice: "{a}" is 3
        // characters but 5 septets, length 05.
        userDataLength = BCDEncode(int(qMax(message.size(), septets.size())));
        userData = EncodeUserData(septets);
    }
    return EncodeSMSCAddress(strSMSCAddress) % SubmitFirstOctet % MessageReference %
           EncodeDestinationAddress(strDestinationAddress) % ProtocolIdentifier %
           dataCodingScheme(flash_msg, unicode) % LongestValidity % userDataLength % userData;
}

QString PDU::Encode_UDH_PDU(const QString& message, const QString& strDestinationAddress,
                            const QString& strSMSCAddress, int /*intActualPDULength*/,
                            bool blnIncludeSMSC, bool flash_msg, int tot_msg, int curr_msg,
                            bool unicode) {
    if (!blnIncludeSMSC)
        return {};
    // A changed alphabet cannot reuse the kept text: its coding would not match the header.
    if (curr_msg == 1 || m_parts.isEmpty() || unicode != m_unicode) {
        // A new split and a new reference come on part 1, on the first call of a fresh object and
        // on a change of alphabet. Asking for part 1 again therefore gives its parts a reference
        // unlike any parts already sent.
        m_parts = splitParts(message, unicode);
        m_unicode = unicode;
        m_reference = nextConcatenationReference();
    }
    // Checked after the split, so a wrong total still leaves m_parts set for later calls.
    if (tot_msg != m_parts.size() || curr_msg < 1 || curr_msg > tot_msg)
        return {};
    const Part& part = m_parts.at(curr_msg - 1);
    // Example: a 7-bit part of 152 septets gives 152 + 8 = 160 (A0), and a UCS-2 part of 66 units
    // gives 132 + 7 = 139 (8B).
    const int userDataLength = part.length + (unicode ? HeaderOctets : HeaderSeptets);
    return EncodeSMSCAddress(strSMSCAddress) % SubmitWithHeaderFirstOctet % MessageReference %
           EncodeDestinationAddress(strDestinationAddress) % ProtocolIdentifier %
           dataCodingScheme(flash_msg, unicode) % LongestValidity % BCDEncode(userDataLength) %
           ConcatenationHeaderStart % BCDEncode(m_reference >> 8) % BCDEncode(m_reference & 0xFF) %
           BCDEncode(tot_msg) % BCDEncode(curr_msg) % part.userData;
}

int PDU::partCount(const QString& message, bool unicode) {
    // Uses the same end lists as splitParts, so the count matches the tot_msg that Encode_UDH_PDU
    // accepts. An empty text has no ends and counts 1, matching the single empty part of
    // splitParts.
    const qsizetype parts =
        unicode ? ucs2PartEnds(message).size() : septetPartEnds(MapTo7BitAlphabet(message)).size();
    return int(qMax<qsizetype>(parts, 1));
}

bool PDU::fitsSingleMessage(const QString& message, bool unicode) {
    if (unicode)
        return message.size() <= SingleUcs2Units;
    // Units are tested first because a text never has fewer septets than units: above 160 units it
    // cannot fit, and the mapping is skipped.
    return message.size() <= SingleSeptets && MapTo7BitAlphabet(message).size() <= SingleSeptets;
}

QList<qsizetype> PDU::septetPartEnds(const QByteArray& septets) {
    QList<qsizetype> ends;
    // Example: with 153 septets whose index 151 is 0x1B, the first end moves back to 151, so the
    // escape and its code open the second part; the ends are 151 and 153.
    for (qsizetype first = 0; first < septets.size();) {
        qsizetype end = qMin(first + SeptetsPerPart, septets.size());
        // The mapping only emits 0x1B in front of an escaped character's code.
        if (end < septets.size() && quint8(septets.at(end - 1)) == EscapeSeptet)
            --end;
        ends.append(end);
        first = end;
    }
    return ends;
}

QList<qsizetype> PDU::ucs2PartEnds(const QString& text) {
    QList<qsizetype> ends;
    for (qsizetype first = 0; first < text.size();) {
        qsizetype end = qMin(first + Ucs2UnitsPerPart, text.size());
        // A high surrogate moves into the next part: with 67 units and a pair at 65 and 66, the
        // ends are 65 and 67.
        if (end < text.size() && text.at(end - 1).isHighSurrogate())
            --end;
        ends.append(end);
        first = end;
    }
    return ends;
}

QList<PDU::Part> PDU::splitParts(const QString& message, bool unicode) {
    QList<Part> parts;
    qsizetype first = 0;
    if (unicode) {
        for (qsizetype end : ucs2PartEnds(message)) {
            const QString slice = message.sliced(first, end - first);
            parts.append({EncodeUserData_16_bit(slice), int(2 * slice.size())});
            first = end;
        }
    } else {
        const QByteArray septets = MapTo7BitAlphabet(message);
        for (qsizetype end : septetPartEnds(septets)) {
            const QByteArray slice = septets.sliced(first, end - first);
            parts.append({EncodeUserData(slice), int(slice.size())});
            first = end;
        }
    }
    // An empty message still yields one part with empty user data, so part 1 of 1 can be sent.
    if (parts.isEmpty())
        parts.append(Part{});
    return parts;
}

QString PDU::dataCodingScheme(bool flash, bool unicode) {
    // Bit 4 with class 0 makes a flash message; bit 3 selects UCS-2.
    static const QString Schemes[] = {QStringLiteral("00"), QStringLiteral("08"),
                                      QStringLiteral("10"), QStringLiteral("18")};
    // Index is 2 for flash plus 1 for UCS-2: flash UCS-2 gives "18", plain 7-bit gives "00".
    return Schemes[(flash ? 2 : 0) + (unicode ? 1 : 0)];
}

QString PDU::EncodeSMSCAddress(const QString& number) {
    return EncodeAddress(number, true);
}

QString PDU::EncodeDestinationAddress(const QString& number) {
    return EncodeAddress(number, false);
}

// Example with "+12345": the digits are "12345", so the destination length is 05 and the
// service-centre length is (5+1)/2+1 = 4 (digit octets plus the type octet). The digits are padded
// to "12345F" and swapped in pairs to "2143F5", giving "05912143F5" or "04912143F5". Digits are
// not checked.
QString PDU::EncodeAddress(const QString& number, bool bInCountBytes) {
    if (number.isEmpty())
        return NoServiceCentre;
    const bool international = number.startsWith(QLatin1Char('+'));
    QString digits = international ? number.mid(1) : number;
    const int length = bInCountBytes ? int((digits.size() + 1) / 2 + 1) : int(digits.size());
    if (digits.size() % 2 != 0)
        digits.append(QLatin1Char('F'));
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2) {
        const QChar high = digits.at(i);
        digits[i] = digits.at(i + 1);
        digits[i + 1] = high;
    }
    return BCDEncode(length) % (international ? InternationalType : UnknownType) % digits;
}

QByteArray PDU::MapTo7BitAlphabet(const QString& text) {
    const auto& map = gsmMap();
    QByteArray septets;
    septets.reserve(text.size() + 8);
    for (QChar c : text) {
        // Indexes by UTF-16 unit, so each half of a surrogate pair maps on its own through its low
        // seven bits.
        const quint8 entry = map[c.unicode()];
        if (entry & EscapedFlag)
            septets.append(char(EscapeSeptet));
        septets.append(char(entry & 0x7F));
    }
    return septets;
}

quint8 PDU::MapChar(const QString& character, bool& blnEscapeChar) {
    // An empty string gives entry 0, the septet of '@', with no escape.
    const quint8 entry = character.isEmpty() ? 0 : gsmMap()[character.at(0).unicode()];
    blnEscapeChar = (entry & EscapedFlag) != 0;
    return entry & 0x7F;
}

QString PDU::EncodeUserData(const QByteArray& septets) {
    QString out;
    // Room for ceil(7n/8) octets at two hex digits each: 160 septets give 140 octets, 280
    // characters.
    out.reserve((septets.size() * 7 + 7) / 8 * 2);
    quint32 bits = 0;
    int bitCount = 0;
    // Septets go in least significant bit first: "hi" (0x68, 0x69) gives 0x34E8 after two septets,
    // which emits E8, and the last 6 bits give 34, so the result is "E834".
    for (char septet : septets) {
        bits |= quint32(quint8(septet) & 0x7F) << bitCount;
        bitCount += 7;
        while (bitCount >= 8) {
            appendHexOctet(out, quint8(bits));
            bits >>= 8;
            bitCount -= 8;
        }
    }
    // The leftover bits, fewer than 8, form a last octet whose high bits are zero.
    if (bitCount > 0)
        appendHexOctet(out, quint8(bits));
    return out;
}

QString PDU::EncodeUserData_16_bit(const QString& text) {
    QString out;
    out.reserve(text.size() * 4);
    for (QChar c : text) {
        appendHexOctet(out, quint8(c.unicode() >> 8));
        appendHexOctet(out, quint8(c.unicode()));
    }
    return out;
}

// An odd trailing digit is ignored. Septet k starts at bit 7k and takes the rest of one octet plus
// the low bits of the next; its value becomes the QChar of that code, without GSM mapping.
QString PDU::DecodeUserData(const QString& hex) {
    QByteArray octets;
    for (qsizetype i = 0; i + 2 <= hex.size(); i += 2)
        octets.append(char(hex2int(hex.mid(i, 2))));
    const qsizetype totalBits = octets.size() * 8;
    QString text;
    for (qsizetype start = 0; start < totalBits; start += 7) {
        const qsizetype index = start / 8;
        const int shift = int(start % 8);
        quint32 bits = quint8(octets.at(index)) >> shift;
        if (index + 1 < octets.size())
            bits |= quint32(quint8(octets.at(index + 1))) << (8 - shift);
        const quint8 septet = bits & 0x7F;
        // Zero bits at the very end are the padding to a whole octet, not an "@".
        const bool inPadding = start + 7 > totalBits || start >= totalBits - 8;
        // Example: 7 octets (56 bits) hold 8 septet slots. The eighth starts at bit 49, which is
        // at or past 48, so a zero there ends the text, while an earlier zero septet stays as code
        // 0.
        if (septet == 0 && inPadding)
            break;
        text.append(QChar(septet));
    }
    return text;
}

QString PDU::DecodeUserData_16_bit(const QString& hex) {
    QString text;
    // Digits short of a whole group of four at the end are ignored.
    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
        text.append(QChar(char16_t(hex2int(hex.mid(i, 4)))));
    return text;
}

QString PDU::BCDEncode(int value) {
    QString out;
    // Only the low octet is kept: 300 gives "2C".
    appendHexOctet(out, quint8(value & 0xFF));
    return out;
}

QString PDU::PadZero(const QString& text, int length) {
    // Example: ("7", 3) gives "007".
    return text.size() >= length ? text : QString(length - text.size(), QLatin1Char('0')) + text;
}

QString PDU::Mid_String(const QString& text, int iFirst, int nCount) {
    // Both bounds are clamped, so arguments out of range give a shorter or empty slice: (-2, 5) on
    // "abc" gives "abc".
    const qsizetype first = std::clamp<qsizetype>(iFirst, 0, text.size());
    const qsizetype count = std::clamp<qsizetype>(nCount, 0, text.size() - first);
    return text.mid(first, count);
}

QString PDU::reverseString(const QString& text) {
    // Character by character: a surrogate pair stays in its order.
    QString reversed;
    reversed.reserve(text.size());
    for (qsizetype end = text.size(); end > 0;) {
        qsizetype start = end - 1;
        // Steps back over two units only for a high surrogate followed by a low one; a lone
        // surrogate moves as one unit.
        if (start > 0 && text.at(start).isLowSurrogate() && text.at(start - 1).isHighSurrogate())
            --start;
        reversed.append(text.constData() + start, end - start);
        end = start;
    }
    return reversed;
}

int PDU::hex2dec(QChar digit) {
    const char16_t c = digit.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    // A character that is not a hex digit counts as 0.
    return 0;
}

quint64 PDU::hex2int(const QString& hex) {
    quint64 value = 0;
    // Each digit shifts the value one nibble: "1F" gives 31. Above 16 digits the value wraps
    // modulo 2^64.
    for (QChar c : hex)
        value = value * 16 + quint64(hex2dec(c));
    return value;
}

QString PDU::ConvertToBinary(int byte) {
    QString bits(8, QLatin1Char('0'));
    // Only the low 8 bits are examined: 5 and 0x105 both give "00000101".
    for (int i = 0; i < 8; ++i) {
        if (byte & (0x80 >> i))
            bits[i] = QLatin1Char('1');
    }
    return bits;
}

quint64 PDU::BinToDec(const QString& bits) {
    quint64 value = 0;
    for (QChar c : bits)
        value = value * 2 + (c == QLatin1Char('1') ? 1 : 0);
    return value;
}

QString PDU::Dec_Bin(quint64 value) {
    if (value == 0)
        return QStringLiteral("0");
    QString bits;
    // Built from the least significant bit by prepending: 6 gives "110".
    for (; value != 0; value >>= 1)
        bits.prepend(QLatin1Char(value & 1 ? '1' : '0'));
    return bits;
}

quint64 PDU::Power2(int n) {
    // Guards the shift, since shifting a 64-bit value by 64 or more is undefined.
    return n >= 0 && n < 64 ? quint64(1) << n : 0;
}
