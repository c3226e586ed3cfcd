/*
 * Turns recipient entries into SendingRow values, settling excluded and repeated numbers at once
 * and setting every other row to wait for dispatch; build does this for a whole list, using the
 * rows built so far for the duplicate check.
 */
#include "RunRows.h"

#include "common/StringHelpers.h"
#include "sending/SendingRowList.h"

std::optional<SendingRow> RunRows::initialRow(const RecipientEntry& entry,
                                              const SendingOptions& options,
                                              const SendingRowList& earlierRows) {
    SendingRow row;
    // Numbers are trimmed. A blank number gives no row, so row indices can fall behind entry
    // indices.
    row.Number = Trim_Str(entry.Number);
    if (row.Number.isEmpty())
        return std::nullopt;
    row.Message = entry.Message;
    if (options.exclusion && options.excludedNumbers.contains(entry.Number)) {
        // Settled rows take the current device name and Done, so the run never hands them to a
        // phone; exclusion is checked before duplicate skipping.
        row.UsePort = options.currentDeviceName;
        row.Status = SendingText::Excluded;
        row.UseStatus = SendingText::Done;
        row.CurrentStatus = SendingText::Done;
    } else if (options.skipDuplicates && earlierRows.containsNumber(row.Number)) {
        row.UsePort = options.currentDeviceName;
        row.Status = SendingText::Skipped;
        row.UseStatus = SendingText::Done;
        row.CurrentStatus = SendingText::Done;
    } else {
        row.UseStatus = SendingText::WaitToDispatch;
        row.CurrentStatus = SendingText::WaitToDispatch;
    }
    return row;
}

void RunRows::build(const RecipientList& recipients, const SendingOptions& options,
                    SendingRowList& rows) {
    rows.clear();
    for (const RecipientEntry& entry : recipients) {
        if (const std::optional<SendingRow> row = initialRow(entry, options, rows))
            rows.append(*row);
    }
}
