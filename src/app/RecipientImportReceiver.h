#pragma once

#include "spreadsheets/ImportReceiver.h"
#include "spreadsheets/MessageImportReceiver.h"

#include <QString>

class Recipients;

// The spreadsheet imports into the recipient list: every number goes through the silent
// admission and an admitted number is appended, from the column import with the composer's
// text (taken when the import starts), from the spreadsheet wizard with its own message. An
// import that read no row or added no number ends with the corrupted-file message.
class RecipientImportReceiver : public ImportReceiver, public MessageImportReceiver {
public:
    static const QString NothingImportedText;

    explicit RecipientImportReceiver(Recipients& recipients);

    void importStarted() override;
    void Insert_Values(const QStringList& values) override;
    void Insert_Entries(const RecipientList& entries) override;
    void importFinished(qsizetype rowsRead) override;

private:
    Recipients& m_recipients;
    QString m_message;
};
