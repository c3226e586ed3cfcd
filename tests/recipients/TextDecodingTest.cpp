/*
 * Checks the two decoding steps used for number files. TextFileDecoder::decode turns file bytes
 * into text: a byte-order mark is used first, then UTF-8, then detection of another encoding.
 * TextFileDecoder::convert converts from a named character set and returns std::nullopt for an
 * unknown set or for a byte the set does not define. RtfReader::toPlainText keeps only document
 * text from RTF: it maps \par and \line to line ends, decodes hex and Unicode escapes through the
 * code page, and skips non-text groups and binary data. It also accepts malformed input.
 */
#include "recipients/RtfReader.h"
#include "recipients/TextFileDecoder.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

TEST(TextFileDecoder, MarkThenUtf8ThenDetection) {
    // The text holds a character outside the BMP, so UTF-16 needs a surrogate pair and UTF-32
    // needs four bytes for it.
    const QString text = QStringLiteral("Z\u00FCrich \u20AC \U0001F600\n0611");
    const std::pair<const char*, QByteArray> marked[] = {
        {"UTF-8", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16LE", QByteArray("\xFF\xFE", 2) +
                         QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)},
        {"UTF-32BE", QByteArray("\x00\x00\xFE\xFF", 4) +
                         [&] {
                             QByteArray bytes;
                             // Writes each code point as four bytes, most significant first, to
                             // match the big-endian mark.
                             for (const char32_t c : text.toUcs4()) {
                                 for (int shift = 24; shift >= 0; shift -= 8)
                                     bytes += static_cast<char>((c >> shift) & 0xFF);
                             }
                             return bytes;
                         }()},
        {"UTF-8 without mark", text.toUtf8()},
    };
    for (const auto& [name, bytes] : marked)
        EXPECT_EQ(TextFileDecoder::decode(bytes), text) << name;

    // Not UTF-8: the encoding is detected.
    const QString french = QStringLiteral(
        "Les \u00E9l\u00E8ves de l'\u00E9cole d\u00E9j\u00E0 inscrits re\u00E7oivent leur "
        "num\u00E9ro apr\u00E8s la r\u00E9union de pr\u00E9sentation.\n");
    EXPECT_EQ(TextFileDecoder::decode(french.toLatin1()), french);
    // Empty input gives an empty string, not a null one.
    EXPECT_EQ(TextFileDecoder::decode(""), QString(""));
}

TEST(TextFileDecoder, ConversionRefusesBytesInvalidInTheirSet) {
    EXPECT_EQ(TextFileDecoder::convert("caf\xe9", "CP1252"), QString("caf\u00E9"));
    EXPECT_EQ(TextFileDecoder::convert("\x93quoted\x94", "CP1252"), QString("\u201Cquoted\u201D"));
    // 0x81 has no character in CP1252, so the conversion gives up instead of guessing.
    EXPECT_EQ(TextFileDecoder::convert("\x81", "CP1252"), std::nullopt);
    EXPECT_EQ(TextFileDecoder::convert("x", "NO-SUCH-SET"), std::nullopt);
    // Growing the output: every byte becomes three.
    const QByteArray euros(100000, '\x80');
    EXPECT_EQ(TextFileDecoder::convert(euros, "CP1252"), QString(100000, QChar(0x20AC)));
}

TEST(RtfReader, KeepsTheDocumentTextOnly) {
    const std::pair<QByteArray, QString> cases[] = {
        {"{\\rtf1\\ansi Hello\\par World}", "Hello\nWorld"},
        {"{\\rtf1\\ansi\\ansicpg1252 caf\\'e9\\line na\\'efve}", "caf\u00E9\nna\u00EFve"},
        {"{\\rtf1\\ansi\\ansicpg1251 \\'e9\\'f6}", "\u0439\u0446"},
        // \uN with one fallback character by default, \ucN for longer fallbacks, negative N.
        {"{\\rtf1 a\\u8364?b\\uc2\\u8364\\'80?c\\uc0\\u-10179\\u-8704 d}",
         "a\u20ACb\u20ACc\U0001F600d"},
        // The fallback count belongs to its group.
        {"{\\rtf1{\\uc3 x}\\u233?y}", "x\u00E9y"},
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255;}{\\stylesheet{\\s0 "
         "Normal;}}{\\info{\\author Me}}{\\*\\generator Riched20;}{\\*\\unknown x}"
         "{\\pict\\pngblip 89504e47}\\pard\\plain\\f0 text\\par}",
         "text\n"},
        {"{\\rtf1 \\{braces\\} and \\\\ back\\tab tab\\~nb}", "{braces} and \\ back\ttab\u00A0nb"},
        {"{\\rtf1 line one\\\nline two}", "line one\nline two"},
        {"{\\rtf1 before\\bin4 {}\\\\after}", "beforeafter"},
        {"{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0}", "\u3042"}, // double-byte code page
        {"plain text, no rtf", "plain text, no rtf"},
        {"{\\rtf1 unclosed \\", "unclosed "},
        {"}}}{\\rtf1 x\\'4", "x"},
    };
    for (const auto& [rtf, text] : cases)
        EXPECT_EQ(RtfReader::toPlainText(rtf), text) << rtf.toStdString();
}

} // namespace
