/*
 * Converts phone numbers and answer strings to and from a phone's TE character set. fromAnswer
 * reads the set's name from an AT+CSCS? answer. isHexadecimal decides whether encodeNumber and
 * decode convert at all: UCS2 uses four hex digits per character and HEX uses two.
 * decodeHexCharacters does the decoding, and an empty result marks input that is not a whole
 * hexadecimal string.
 */
#include "modem/TeCharacterSet.h"

#include <QRegularExpression>

#include <algorithm>
#include <cctype>

namespace {

const QString Ucs2 = QStringLiteral("UCS2");
const QString Hex = QStringLiteral("HEX");

bool isHexDigit(QChar c) {
    // Keeps std::isxdigit to ASCII values, so a wider UTF-16 unit is never passed to it.
    return c.unicode() < 0x80 && std::isxdigit(c.unicode());
}

int digitsPerCharacter(const QString& charset) {
    // Applies only to the hexadecimal sets: any name other than UCS2, including HEX, gives 2.
    return charset == Ucs2 ? 4 : 2;
}

} // namespace

QString TeCharacterSet::fromAnswer(const QString& answer) {
    static const QRegularExpression Named(QStringLiteral("\\+CSCS:\\s*\"([^\"]*)\""));
    // An answer with no quoted name gives an empty capture, so the result is "".
    return Named.match(answer).captured(1).toUpper();
}

bool TeCharacterSet::isHexadecimal(const QString& charset) {
    return charset == Ucs2 || charset == Hex;
}

QString TeCharacterSet::encodeNumber(const QString& number, const QString& charset) {
    if (!isHexadecimal(charset))
        return number;
    QString hex;
    for (const QChar c : number)
        hex += QStringLiteral("%1")
                   .arg(c.unicode(), digitsPerCharacter(charset), 16, QLatin1Char('0'))
                   .toUpper();
    return hex;
}

QString TeCharacterSet::decode(const QString& text, const QString& charset) {
    return isHexadecimal(charset) ? decodeHexCharacters(text, digitsPerCharacter(charset)) : text;
}

QString TeCharacterSet::decodeHexCharacters(const QString& hex, int digitsPerCharacter) {
    // "123" with 2 digits per character is "", since it does not split evenly, and "" is also
    // returned for empty input.
    if (hex.isEmpty() || hex.size() % digitsPerCharacter != 0)
        return QString();
    if (!std::all_of(hex.begin(), hex.end(), isHexDigit))
        return QString();
    QString text;
    text.reserve(hex.size() / digitsPerCharacter);
    for (qsizetype at = 0; at < hex.size(); at += digitsPerCharacter)
        text.append(QChar(QStringView(hex).mid(at, digitsPerCharacter).toUShort(nullptr, 16)));
    return text;
}
