#include "stores/SentItemsFile.h"

#include "common/StringHelpers.h"

#include <utility>

namespace {

constexpr QChar RecordStart = u'\a';
constexpr QChar FieldSeparator = u'\v';

// Splits text at the first occurrence of mark: the text before it, and the rest starting at
// the mark (empty when the mark does not occur).
std::pair<QString, QString> splitAt(const QString& text, QChar mark) {
    const qsizetype at = text.indexOf(mark);
    if (at < 0)
        return {text, QString()};
    return {text.left(at), text.mid(at)};
}

QString dropLeading(const QString& text, QChar mark) {
    return text.startsWith(mark) ? text.mid(1) : text;
}

} // namespace

SentItemsFile::SentItemsFile(const DataFolder& folder)
    : m_file(folder, folder.sentItemsFile()) {}

QByteArray SentItemsFile::formatRecord(const SentItem& item) {
    const QString record = RecordStart + item.Number + FieldSeparator + item.Message + RecordStart +
                           item.Date + FieldSeparator + item.Status;
    return (StoreFile::escapeLineFeeds(record) + u'\n').toUtf8();
}

SentItemList SentItemsFile::parseLine(const QString& line) {
    SentItemList items;
    QString rest = StoreFile::unescapeLineFeeds(line);
    // Every round consumes at least one character, so a damaged line cannot loop for ever.
    while (!rest.isEmpty()) {
        SentItem item;
        auto [number, afterNumber] = splitAt(rest, FieldSeparator);
        item.Number = Trim_Str(dropLeading(number, RecordStart));
        auto [message, afterMessage] =
            splitAt(dropLeading(afterNumber, FieldSeparator), RecordStart);
        item.Message = message;
        auto [date, afterDate] = splitAt(dropLeading(afterMessage, RecordStart), FieldSeparator);
        item.Date = date;
        // The status ends at the next record's start; only the status itself is trimmed.
        auto [status, next] = splitAt(dropLeading(afterDate, FieldSeparator), RecordStart);
        item.Status = Trim_Str(status);
        rest = next;
        if (!item.Number.isEmpty())
            items.append(item);
    }
    return items;
}

bool SentItemsFile::append(const SentItem& item) const {
    return m_file.append(formatRecord(item));
}

SentItemList SentItemsFile::readAll() const {
    SentItemList items;
    const QStringList lines = m_file.readText().split(u'\n');
    for (const QString& line : lines)
        items.append(parseLine(line));
    return items;
}

bool SentItemsFile::rewrite(const SentItemList& items) const {
    QByteArray bytes;
    for (const SentItem& item : items)
        bytes.append(formatRecord(item));
    return m_file.rewrite(bytes);
}

bool SentItemsFile::clear() const {
    return m_file.rewrite(QByteArray());
}
