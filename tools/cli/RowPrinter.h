#pragma once

#include "sending/SendingRow.h"

// One line of standard output per row of a run: number, device, status and message separated
// by tabs (tabs and line breaks inside escaped), or one JSON object per row.
class RowPrinter {
public:
    static void print(const SendingRow& row, bool json);
};
