/*
 * Keeps templates in a StoreFile, one per line, escaping inner line feeds on write and restoring
 * them on read. Reading, the duplicate check and the append check all parse through entriesOf, so
 * they agree on what counts as an entry.
 */
#include "stores/TemplatesFile.h"

#include "common/StringHelpers.h"

TemplatesFile::TemplatesFile(const DataFolder& folder)
    : m_file(folder, folder.templatesFile()) {}

QStringList TemplatesFile::entriesOf(const QString& text) {
    // A file ending in a line feed yields a trailing empty entry; for example "a\nb\n" splits into
    // "a", "b" and "".
    QStringList entries = text.split(u'\n');
    for (QString& entry : entries)
        entry = StoreFile::unescapeLineFeeds(entry);
    return entries;
}

QByteArray TemplatesFile::formatLine(const QString& text) {
    return (StoreFile::escapeLineFeeds(text) + u'\n').toUtf8();
}

QStringList TemplatesFile::readEntries() const {
    return entriesOf(m_file.readText());
}

bool TemplatesFile::Check_Duplicate_Template(const QString& text) const {
    // The empty-text guard stops that trailing empty entry from matching.
    return !text.isEmpty() && readEntries().contains(text);
}

StoreFile::AppendOutcome TemplatesFile::appendSentMessage(const QString& message) const {
    if (Trim_Str(message).isEmpty())
        return StoreFile::AppendOutcome::NotNeeded;
    // The presence check parses the text that appendUnlessPresent supplies and compares the
    // untrimmed message with its entries.
    return m_file.appendUnlessPresent(formatLine(message), [&message](const QString& text) {
        return entriesOf(text).contains(message);
    });
}

bool TemplatesFile::rewrite(const QStringList& templates) const {
    QByteArray bytes;
    // All lines are built into one buffer, so the file is replaced by a single rewrite call.
    for (const QString& text : templates)
        bytes.append(formatLine(text));
    return m_file.rewrite(bytes);
}

bool TemplatesFile::clear() const {
    return m_file.rewrite(QByteArray());
}
