// The end of an answer is recognised in whatever a device has sent so far: echoes, unsolicited
// lines, binary noise and answers cut at any byte.
#include "modem/FinalResultCodes.h"
#include "support/FuzzInput.h"
#include "support/FuzzSetup.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup::scratchFolder();
    const QByteArray received(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    FinalResultCodes::endsAnswer(received);
    // Whatever came before, a final result code on a line of its own ends the answer, and so
    // does the prompt at the start of a line.
    for (const char* end : {"\r\nOK\r\n", "\r\nERROR\r\n", "\r\n+CMS ERROR: 500\r\n",
                            "\r\n+CME ERROR: 10\r\n", "\r\n> "})
        FuzzSetup::check(FinalResultCodes::endsAnswer(received + end),
                         "a final result code line ends the answer");
    return 0;
}
