#pragma once

#include <QSaveFile>
#include <QString>

// A text export being written. The text goes to a new file beside the target and replaces the
// target only when commit() succeeds, so a failed export never leaves half a file in place of a
// good one.
class ExportFile {
public:
    enum class Encoding {
        // UTF-16 in the machine's byte order, one byte-order mark at the start of the file.
        Utf16,
        // UTF-8 without a byte-order mark.
        Utf8,
    };

    ExportFile(const QString& path, Encoding encoding);

    // False (and logged) when the file cannot be created.
    bool open();
    // Appends text; false once anything could not be written.
    bool write(const QString& text);
    // Publishes the file under its name; false (and logged) when it could not be completed, in
    // which case the target is left as it was.
    bool commit();

    // path with extension (lower case, no dot) appended unless its own extension, compared in
    // lower case, already is it.
    static QString withExtension(const QString& path, const QString& extension);

private:
    void logFailure();

    QSaveFile m_file;
    Encoding m_encoding;
    bool m_ok = false;
};
