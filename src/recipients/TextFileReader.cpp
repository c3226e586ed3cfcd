/*
 * Reads the whole file into memory at once, then turns it into text. RTF files, picked by their
 * suffix, go through the RTF reader and all other files through the encoding decoder. An open or
 * read failure, or a std::exception, is logged and answered with a default Result, whose outcome
 * is Unreadable.
 */
#include "recipients/TextFileReader.h"

#include "common/StringHelpers.h"
#include "recipients/RtfReader.h"
#include "recipients/TextFileDecoder.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

TextFileReader::Result TextFileReader::read(const QString& path) {
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            Log_Exception(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
            return {};
        }
        const QByteArray bytes = file.readAll();
        // readAll cannot tell a cut-short read from a whole file, but the device's error state
        // can.
        if (file.error() != QFileDevice::NoError) {
            Log_Exception(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
            return {};
        }
        file.close();

        Result result;
        // The suffix is the part after the last dot, upper-cased so "rtf" and "Rtf" match too;
        // "notes.rtf.txt" goes to the decoder.
        if (QFileInfo(path).suffix().toUpper() == QLatin1String("RTF")) {
            result.text = RtfReader::toPlainText(bytes);
        } else if (const auto decoded = TextFileDecoder::decode(bytes)) {
            result.text = *decoded;
        }
        // A file the decoder cannot convert leaves the text empty, so it counts as NoText rather
        // than Unreadable.
        result.outcome = result.text.isEmpty() ? Outcome::NoText : Outcome::Read;
        return result;
    } catch (const std::exception& e) {
        // Out of memory on a huge file, mostly.
        Log_Exception(QStringLiteral("reading %1: %2").arg(path, QString::fromLocal8Bit(e.what())));
        return {};
    }
}
