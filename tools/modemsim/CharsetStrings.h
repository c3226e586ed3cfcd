#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Strings as the modem writes and reads them in its TE character set (AT+CSCS): "UCS2" carries
// every UTF-16 unit as four hexadecimal digits, "HEX" every octet as two; the others carry the
// text as it is (UTF-8 on this line).
class CharsetStrings {
public:
    // A Latin-1 text (a number, a name) as the modem reports it.
    static QByteArray encode(const QByteArray& text, const QByteArray& charset);
    // The text a terminal typed; nothing when it is not a string of the set. The octets of a
    // "HEX" string are UTF-16 big-endian units when octetsAreUcs2, Latin-1 otherwise.
    static std::optional<QString> decode(const QByteArray& text, const QByteArray& charset,
                                         bool octetsAreUcs2 = false);
};
