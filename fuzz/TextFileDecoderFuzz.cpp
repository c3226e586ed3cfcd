// Number files come in any encoding. Arbitrary bytes must decode or be refused without a
// fault; a text written in any Unicode encoding with its byte-order mark, or as plain UTF-8,
// must decode to exactly that text.
#include "recipients/TextFileDecoder.h"
#include "support/FuzzInput.h"
#include "support/FuzzSetup.h"

#include <QStringEncoder>

#include <iterator>

namespace {

struct MarkedEncoding {
    QStringConverter::Encoding encoding;
    QByteArray mark;
};

const MarkedEncoding MarkedEncodings[] = {
    {QStringConverter::Utf8, QByteArray("\xEF\xBB\xBF", 3)},
    {QStringConverter::Utf16LE, QByteArray("\xFF\xFE", 2)},
    {QStringConverter::Utf16BE, QByteArray("\xFE\xFF", 2)},
    {QStringConverter::Utf32LE, QByteArray("\xFF\xFE\x00\x00", 4)},
    {QStringConverter::Utf32BE, QByteArray("\x00\x00\xFE\xFF", 4)},
};

const char* const Charsets[] = {"CP1252",  "ISO-8859-7", "SHIFT_JIS", "UTF-16",
                                "GB18030", "KOI8-R",     "BIG5",      "ISO-2022-JP"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup::scratchFolder();
    FuzzInput input(data, size);
    const quint8 mode = input.takeByte() % 8;
    if (mode == 0) {
        TextFileDecoder::decode(input.rest());
        return 0;
    }
    if (mode == 1) {
        const quint8 charset = input.takeByte() % std::size(Charsets);
        TextFileDecoder::convert(input.rest(), Charsets[charset]);
        return 0;
    }

    // A text file holds no NUL characters: a UTF-16 text that starts with one would carry the
    // UTF-32 byte-order mark.
    QString text = input.restAsText();
    text.remove(QChar(0));
    QByteArray bytes;
    if (mode == 2) {
        if (text.startsWith(QChar(0xFEFF)))
            return 0; // read as a byte-order mark, rightly
        bytes = text.toUtf8();
    } else {
        const MarkedEncoding& marked = MarkedEncodings[mode - 3];
        QStringEncoder encoder(marked.encoding);
        bytes = marked.mark + QByteArray(encoder(text));
    }
    const std::optional<QString> decoded = TextFileDecoder::decode(bytes);
    FuzzSetup::check(decoded.has_value() && *decoded == text, "a Unicode text decodes to itself");
    return 0;
}
