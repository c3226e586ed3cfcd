#pragma once

#include "stores/StoreFile.h"

#include <QStringList>

// The templates store "Templates.TULM": one template per line, line feeds inside a template
// stored as the marker. The templates window reads and writes it whole; sending workers append
// the messages they sent from their own threads.
class TemplatesFile {
public:
    explicit TemplatesFile(const DataFolder& folder);

    QString path() const { return m_file.path(); }

    // Every line of the file in order with its line feeds restored, empty lines included.
    QStringList readEntries() const;
    // True when some non-empty line of the file equals text exactly.
    bool Check_Duplicate_Template(const QString& text) const;
    // Appends a sent message unless the file holds it already; a message that trims to nothing
    // is not a template and is not appended.
    StoreFile::AppendOutcome appendSentMessage(const QString& message) const;
    // Replaces the file by the templates in list order; the old file stays as it was on failure.
    bool rewrite(const QStringList& templates) const;
    // Leaves an empty file.
    bool clear() const;

private:
    static QStringList entriesOf(const QString& text);
    static QByteArray formatLine(const QString& text);

    StoreFile m_file;
};
