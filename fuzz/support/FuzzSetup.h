#pragma once

#include <QString>

// What every fuzz target needs before its first input, and how it reports a broken property.
class FuzzSetup {
public:
    // Sends the diagnostic log into a private temporary folder (never the user's log) and gives
    // that folder, where a target may write its own files. Cheap after the first call.
    static QString scratchFolder();

    // A property that must hold for every input: when it does not, says what broke and aborts,
    // so that the fuzzer keeps the input that shows it.
    static void check(bool holds, const char* property);
};
