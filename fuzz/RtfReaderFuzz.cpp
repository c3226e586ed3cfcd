// Rich text from a user's file: unbalanced groups, deep nesting, control words with huge or
// missing parameters, "\'" escapes cut short and "\u" characters without their fallback.
#include "recipients/RtfReader.h"
#include "support/FuzzSetup.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup::scratchFolder();
    const QByteArray rtf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    RtfReader::toPlainText(rtf);
    return 0;
}
