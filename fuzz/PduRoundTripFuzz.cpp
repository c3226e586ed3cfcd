// Any message a user can write, encoded as a sender does (one PDU when it fits, else the parts
// of a concatenated message) and decoded as the recipient's phone does, shows exactly the text
// that was written, to the number it was written to, through the chosen service centre.
// Text that the GSM alphabet holds goes as 7-bit when Unicode is not asked for.
#include "pdu/GsmAlphabet.h"
#include "pdu/PDU.h"
#include "pdu/PduDecoder.h"
#include "recipients/MessageComposer.h"
#include "support/FuzzInput.h"
#include "support/FuzzSetup.h"

namespace {

void checkCommonFields(const SubmitPdu& pdu, const QString& number, const QString& smsc, bool flash,
                       bool unicode) {
    FuzzSetup::check(pdu.ok(), "the PDU decodes");
    FuzzSetup::check(pdu.destination == number, "the PDU goes to the number");
    FuzzSetup::check(pdu.hasServiceCentre == !smsc.isEmpty() && pdu.serviceCentre == smsc,
                     "the PDU names the service centre");
    FuzzSetup::check(pdu.alphabet ==
                         (unicode ? SubmitPdu::Alphabet::Ucs2 : SubmitPdu::Alphabet::Gsm7Bit),
                     "the PDU has the alphabet asked for");
    FuzzSetup::check(pdu.messageClass == (flash ? 0 : -1), "a flash message has class 0");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup::scratchFolder();
    FuzzInput input(data, size);
    const quint8 flags = input.takeByte();
    const bool flash = flags & 1;
    const bool askUnicode = flags & 2;
    QString number = (flags & 4 ? QStringLiteral("+") : QString()) + input.takeDigits(19);
    if (number.isEmpty() || number == QStringLiteral("+"))
        number += QLatin1Char('1');
    QString smsc = input.takeDigits(19);
    if (!smsc.isEmpty() && (flags & 8))
        smsc.prepend(QLatin1Char('+'));
    const QString message = MessageComposer::Cap_Message(input.restAsText());
    const bool unicode = askUnicode || GsmAlphabet::Check_UNICODE_Message(message);

    if (PDU::fitsSingleMessage(message, unicode)) {
        const QString hex = PDU().EncodePDU(message, number, smsc, 0, true, flash, unicode);
        const SubmitPdu pdu = PduDecoder::decode(hex);
        checkCommonFields(pdu, number, smsc, flash, unicode);
        FuzzSetup::check(!pdu.concatenated, "a single message has no concatenation header");
        FuzzSetup::check(pdu.text == message, "a single message shows its text");
        return 0;
    }

    PDU encoder;
    const int total = PDU::partCount(message, unicode);
    FuzzSetup::check(total >= 2, "a message that does not fit one PDU has parts");
    QString joined;
    int reference = -1;
    for (int part = 1; part <= total; ++part) {
        const QString hex =
            encoder.Encode_UDH_PDU(message, number, smsc, 0, true, flash, total, part, unicode);
        const SubmitPdu pdu = PduDecoder::decode(hex);
        checkCommonFields(pdu, number, smsc, flash, unicode);
        FuzzSetup::check(pdu.concatenated && pdu.partsTotal == total && pdu.partNumber == part,
                         "each part says which of how many it is");
        if (reference < 0)
            reference = pdu.reference;
        FuzzSetup::check(pdu.reference == reference, "the parts share one reference");
        FuzzSetup::check(!pdu.text.isEmpty(), "every part carries text");
        joined += pdu.text;
    }
    FuzzSetup::check(joined == message, "the parts put together show the text");
    return 0;
}
