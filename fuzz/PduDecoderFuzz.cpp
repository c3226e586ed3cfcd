// The PDU decoder reads what a device or a user hands it: octets of any shape given as
// hexadecimal, odd lengths and stray characters. It must give a result (or an error) for all of
// them without reading outside its input.
#include "pdu/PduDecoder.h"
#include "support/FuzzInput.h"
#include "support/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup::scratchFolder();
    FuzzInput input(data, size);
    const bool asOctets = input.takeBool();
    const QByteArray rest = input.rest();
    // Mostly well-formed hexadecimal, so that the fuzzer reaches the fields behind the first.
    const QString hex = QString::fromLatin1(asOctets ? rest.toHex() : rest);
    const SubmitPdu pdu = PduDecoder::decode(hex);
    if (pdu.ok() && pdu.concatenated)
        FuzzSetup::check(pdu.referenceBits == 8 || pdu.referenceBits == 16,
                         "a concatenation reference has 8 or 16 bits");
    return 0;
}
