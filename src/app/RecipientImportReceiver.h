#pragma once

#include "spreadsheets/ImportReceiver.h"

#include <QString>

class Recipients;

// The column import into the recipient list: every value goes through the
// silent admission and an admitted number is appended with the composer's text, taken when the
// import starts. An import that read no row or added no number ends with the corrupted-file
// message.
class RecipientImportReceiver : public ImportReceiver {
public:
    static const QString NothingImportedText;

    explicit RecipientImportReceiver(Recipients& recipients);

    void importStarted() override;
    void Insert_Values(const QStringList& values) override;
    void importFinished(qsizetype rowsRead) override;

private:
    Recipients& m_recipients;
    QString m_message;
};
