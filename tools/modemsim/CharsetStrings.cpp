/*
 * Converts strings between the modem's TE character set and text. encode turns a Latin-1 byte
 * string into hexadecimal pairs for "HEX" and four-digit UTF-16 groups for "UCS2", and passes it
 * unchanged for any other set. decode checks and undoes those two forms, and for any other set
 * accepts only valid UTF-8.
 */
#include "CharsetStrings.h"

#include <QStringDecoder>

#include <cctype>

namespace {

bool isHexText(const QByteArray& text, int groupSize) {
    // Empty text is refused, as is a length that is not a whole number of groups: six digits pass
    // for HEX but not for UCS2.
    if (text.isEmpty() || text.size() % groupSize != 0)
        return false;
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

QString utf16FromBigEndian(const QByteArray& octets) {
    QString text;
    // Two octets make one unit, high octet first; an odd last octet is dropped.
    for (qsizetype i = 0; i + 1 < octets.size(); i += 2)
        text.append(QChar(char16_t(quint8(octets.at(i)) << 8 | quint8(octets.at(i + 1)))));
    return text;
}

} // namespace

QByteArray CharsetStrings::encode(const QByteArray& text, const QByteArray& charset) {
    if (charset == "HEX")
        return text.toHex().toUpper();
    if (charset != "UCS2")
        return text;
    QByteArray hex;
    for (const QChar c : QString::fromLatin1(text))
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex;
}

std::optional<QString> CharsetStrings::decode(const QByteArray& text, const QByteArray& charset,
                                              bool octetsAreUcs2) {
    if (charset == "UCS2") {
        // Four hexadecimal digits per UTF-16 unit, whatever the coding on the air.
        if (!isHexText(text, 4))
            return std::nullopt;
        return utf16FromBigEndian(QByteArray::fromHex(text));
    }
    if (charset == "HEX") {
        if (!isHexText(text, 2))
            return std::nullopt;
        const QByteArray octets = QByteArray::fromHex(text);
        return octetsAreUcs2 ? utf16FromBigEndian(octets) : QString::fromLatin1(octets);
    }
    // Stateless, so an incomplete UTF-8 sequence at the end counts as an error instead of waiting
    // for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(text);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}
