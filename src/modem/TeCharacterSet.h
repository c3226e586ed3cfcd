#pragma once

#include <QString>

// Strings in AT commands and answers as a phone writes and reads them in its TE character set
// (AT+CSCS): "UCS2" carries every UTF-16 unit as four hexadecimal digits, "HEX" every octet as
// two; the other sets ("GSM", "IRA", "8859-1", ...) carry a phone number as it is.
class TeCharacterSet {
public:
    // The set an AT+CSCS? answer names, in upper case ("UCS2" for `+CSCS: "ucs2"`); "" when the
    // answer names none.
    static QString fromAnswer(const QString& answer);
    // True for the sets that carry strings as hexadecimal digits.
    static bool isHexadecimal(const QString& charset);
    // A phone number (digits, "+", "*", "#", all of them the same in every set) as the set
    // writes it.
    static QString encodeNumber(const QString& number, const QString& charset);
    // The text a string of a hexadecimal set holds; "" when it is not such a string. Texts of
    // the other sets come back as they are.
    static QString decode(const QString& text, const QString& charset);
    // The characters of a hexadecimal text, digitsPerCharacter digits each; "" unless the whole
    // text is hexadecimal and splits evenly, so a plain number is never taken for an encoding.
    static QString decodeHexCharacters(const QString& hex, int digitsPerCharacter);
};
