/*
 * Turns file bytes into a QString by trying, in order, a byte order mark, strict UTF-8, and a
 * charset guessed by uchardet and converted through iconv. convert() is also called on its own
 * when the charset is already known, such as an RTF code page. Failures are logged and returned as
 * an empty optional.
 */
#include "recipients/TextFileDecoder.h"

#include "common/StringHelpers.h"

#include <QStringDecoder>

#include <uchardet/uchardet.h>

#include <cerrno>
#include <iconv.h>
#include <memory>

namespace {

struct ByteOrderMark {
    QByteArray bytes;
    QStringConverter::Encoding encoding;
};

// UTF-32LE before UTF-16LE: its mark begins with the UTF-16LE one.
const ByteOrderMark ByteOrderMarks[] = {
    {QByteArray("\xEF\xBB\xBF", 3), QStringConverter::Utf8},
    {QByteArray("\xFF\xFE\x00\x00", 4), QStringConverter::Utf32LE},
    {QByteArray("\x00\x00\xFE\xFF", 4), QStringConverter::Utf32BE},
    {QByteArray("\xFF\xFE", 2), QStringConverter::Utf16LE},
    {QByteArray("\xFE\xFF", 2), QStringConverter::Utf16BE},
};

QByteArray detectCharset(const QByteArray& bytes) {
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, decltype(&uchardet_delete)> detector(
        uchardet_new(), &uchardet_delete);
    if (!detector || uchardet_handle_data(detector.get(), bytes.constData(),
                                          static_cast<size_t>(bytes.size())) != 0)
        return QByteArray();
    uchardet_data_end(detector.get());
    return QByteArray(uchardet_get_charset(detector.get()));
}

} // namespace

std::optional<QString> TextFileDecoder::decode(const QByteArray& bytes) {
    for (const ByteOrderMark& mark : ByteOrderMarks) {
        if (bytes.startsWith(mark.bytes)) {
            // The decoder drops the mark itself.
            QStringDecoder decoder(mark.encoding);
            return QString(decoder(bytes));
        }
    }
    // Pure ASCII is valid UTF-8, so plain files end here without charset detection.
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;

    // Only bytes that fail strict UTF-8 reach the detector. An empty name means uchardet gave no
    // answer or failed.
    const QByteArray charset = detectCharset(bytes);
    if (charset.isEmpty()) {
        Log_Exception(QStringLiteral("text encoding not recognised"));
        return std::nullopt;
    }
    return convert(bytes, charset);
}

std::optional<QString> TextFileDecoder::convert(const QByteArray& bytes,
                                                const QByteArray& charset) {
    const iconv_t cd = iconv_open("UTF-8", charset.constData());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        Log_Exception(QStringLiteral("no converter for %1").arg(QString::fromLatin1(charset)));
        return std::nullopt;
    }
    // The buffer starts at twice the input plus 16 bytes, e.g. 36 for 10 bytes. On E2BIG it
    // doubles and the call resumes where iconv stopped, because in, inLeft and written carry over
    // between calls.
    QByteArray out(bytes.size() * 2 + 16, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    size_t written = 0;
    bool ok = true;
    // The final call (no input) flushes any shift state.
    for (bool flushing = false;;) {
        char* outPtr = out.data() + written;
        size_t outLeft = static_cast<size_t>(out.size()) - written;
        const size_t result = flushing ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft)
                                       : iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        written = static_cast<size_t>(outPtr - out.data());
        if (result == static_cast<size_t>(-1) && errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EINVAL: the bytes end inside a character; what came before it is kept.
        if (result == static_cast<size_t>(-1) && errno != EINVAL) {
            ok = false;
            break;
        }
        if (flushing)
            break;
        flushing = true;
    }
    iconv_close(cd);
    if (!ok) {
        Log_Exception(QStringLiteral("bytes not valid in %1").arg(QString::fromLatin1(charset)));
        return std::nullopt;
    }
    // Only the bytes iconv actually wrote are kept before they are decoded as UTF-8.
    out.truncate(static_cast<qsizetype>(written));
    return QString::fromUtf8(out);
}
