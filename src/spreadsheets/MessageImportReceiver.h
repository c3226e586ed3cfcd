#pragma once

#include "common/SharedTypes.h"

// Where the spreadsheet wizard hands the numbers it found with their messages: the recipient
// list. Whoever opens the wizard passes it, so the wizard needs to know nothing about the list.
// Every call comes on the main thread.
class MessageImportReceiver {
public:
    virtual ~MessageImportReceiver() = default;

    // Before the first entry.
    virtual void importStarted() = 0;
    // The next entries, row after row: each number as the sheet holds it (not yet admitted)
    // with the message it gets when it is admitted.
    virtual void Insert_Entries(const RecipientList& entries) = 0;
    // After the last entry; rowsRead counts the rows the wizard used. The receiver tells the
    // user what came of it, in its own words.
    virtual void importFinished(qsizetype rowsRead) = 0;
};
