#pragma once

#include "stores/SentItem.h"
#include "stores/StoreFile.h"

// The sent-items store "SentItem.TULM": one record per line, BEL number VT message BEL date VT
// status. Sending workers append to it from their own threads; the sent items window reads it
// whole and writes it back whole.
class SentItemsFile {
public:
    explicit SentItemsFile(const DataFolder& folder);

    QString path() const { return m_file.path(); }

    // The line (with its end) that stores one item.
    static QByteArray formatRecord(const SentItem& item);
    // Every record of one line of the file, in order; records without a number are left out.
    static SentItemList parseLine(const QString& line);

    // False when the record could not be stored (logged); only that record is lost.
    bool append(const SentItem& item) const;
    // Every record in file order; a missing or unreadable file has none.
    SentItemList readAll() const;
    // Replaces the file by the items in list order; the old file stays as it was on failure.
    bool rewrite(const SentItemList& items) const;
    // Leaves an empty file.
    bool clear() const;

private:
    StoreFile m_file;
};
