#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Turns the bytes of a text file into text. A byte-order mark decides between UTF-8, UTF-16
// and UTF-32; otherwise bytes that are valid UTF-8 are UTF-8; otherwise the encoding is
// detected (uchardet) and converted (iconv). Thread safe.
class TextFileDecoder {
public:
    // The text, or nothing when no encoding could be found or the bytes do not convert.
    static std::optional<QString> decode(const QByteArray& bytes);

    // Converts bytes in the named character set (an iconv name such as "CP1252"); nothing when
    // the set is unknown or the bytes are not valid in it.
    static std::optional<QString> convert(const QByteArray& bytes, const QByteArray& charset);
};
