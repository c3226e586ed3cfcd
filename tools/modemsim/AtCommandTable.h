#pragma once

#include "AtReply.h"
#include "ModemProfile.h"
#include "ModemState.h"

#include <QByteArray>

// What a modem does with one command line: the line is split into its command name and form
// (action, "?" query, "=?" test, "=" set) and looked up in one table of handlers. A name that is
// not in the table, or a form the command does not have, gets "ERROR".
class AtCommandTable {
public:
    // line: one command without its line end, as typed ("AT+CMGF=1").
    static AtReply answer(const QByteArray& line, ModemState& state, const ModemProfile& profile);
};
