#pragma once

#include "common/SharedTypes.h"
#include "sending/SendingOptions.h"
#include "sending/SendingRow.h"

#include <optional>

class SendingRowList;

// The rows a sending run starts from. An excluded number and a repeat of an earlier row's
// number (when duplicates are skipped) are finished before any device starts ("Excluded.",
// "Skipped."); every other row waits for a device.
class RunRows {
public:
    // The row entry starts as, given the rows built before it; nothing for an entry without a
    // number.
    static std::optional<SendingRow> initialRow(const RecipientEntry& entry,
                                                const SendingOptions& options,
                                                const SendingRowList& earlierRows);
    // Every row at once, as a run would build them (a preview of the run).
    static void build(const RecipientList& recipients, const SendingOptions& options,
                      SendingRowList& rows);
};
