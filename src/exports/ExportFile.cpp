/*
 * Writes an export through QSaveFile: open() creates the temporary file and, for UTF-16, writes
 * the byte-order mark; write() appends; commit() flushes the file and puts it in place of the
 * target. m_ok latches the first failure, so later writes do nothing and commit() discards the
 * file instead of publishing it. Calls must come in the order open, write, commit.
 */
#include "exports/ExportFile.h"

#include "common/StringHelpers.h"

#include <QFileInfo>

ExportFile::ExportFile(const QString& path, Encoding encoding)
    : m_file(path)
    , m_encoding(encoding) {}

bool ExportFile::open() {
    // m_ok is set afresh by each open, and a failed open makes every later write and commit fail.
    m_ok = m_file.open(QIODevice::WriteOnly);
    if (!m_ok) {
        logFailure();
        return false;
    }
    if (m_encoding == Encoding::Utf16) {
        // The mark is written as its two raw bytes in the machine's byte order, the same order
        // used for the text.
        const char16_t mark = u'\uFEFF';
        m_ok = m_file.write(reinterpret_cast<const char*>(&mark), sizeof mark) == sizeof mark;
    }
    return m_ok;
}

bool ExportFile::write(const QString& text) {
    if (!m_ok)
        return false;
    if (m_encoding == Encoding::Utf16) {
        // The length is counted in bytes: 10 UTF-16 units give 20 bytes, taken straight from the
        // QString's buffer.
        const qint64 size = text.size() * qint64(sizeof(char16_t));
        m_ok = m_file.write(reinterpret_cast<const char*>(text.utf16()), size) == size;
    } else {
        const QByteArray bytes = text.toUtf8();
        m_ok = m_file.write(bytes) == bytes.size();
    }
    return m_ok;
}

bool ExportFile::commit() {
    // The explicit flush matters: commit() alone can publish a file whose buffered tail could not
    // be written (a full disk, a file-size limit).
    if (m_ok && m_file.flush() && m_file.commit())
        return true;
    logFailure();
    // This discards the temporary file and leaves any existing target unchanged.
    m_file.cancelWriting();
    return false;
}

QString ExportFile::withExtension(const QString& path, const QString& extension) {
    // Example: "report.TXT" with "txt" is returned as it is, while "report.csv" with "txt" becomes
    // "report.csv.txt".
    if (QFileInfo(path).suffix().toLower() == extension)
        return path;
    return path + QLatin1Char('.') + extension;
}

void ExportFile::logFailure() {
    Log_Exception(QStringLiteral("Error in file accessing. %1: %2")
                      .arg(m_file.fileName(), m_file.errorString()));
}
