// Every parser of a device's answers gets whatever a phone sends: any bytes, cut anywhere,
// with or without the expected prefixes, quotes and hexadecimal character sets.
#include "modem/DIDIDO.h"
#include "modem/DeviceAnswerParser.h"
#include "pdu/PDU.h"
#include "support/FuzzInput.h"
#include "support/FuzzSetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup::scratchFolder();
    FuzzInput input(data, size);
    const int formats = static_cast<qint8>(input.takeByte());
    const bool keepQuotes = input.takeBool();
    const QStringList words = QString::fromUtf8(input.takeField('\0')).split(u',');
    const QString answer = input.restAsText();

    using P = DeviceAnswerParser;
    P::cleanAnswer(answer, words, keepQuotes ? P::Quotes::Keep : P::Quotes::Remove);
    P::isUndefined(answer);
    P::manufacturerFromGmi(answer);
    P::modelFromGmm(answer);
    P::imeiFromCgsn(answer);
    P::imeiFromGsn(answer);
    P::batteryFromCbc(answer);
    P::signalFromCsq(answer);
    P::operatorFromCops(answer);
    P::revisionFromGmr(answer);
    P::serviceCentreFromCsca(answer);
    P::smsCommandSupported(answer);
    P::smsModeText(formats);
    P::supportedSmsModeText(formats);
    DIDIDO::Get_SMS_Error(answer);
    // The decoders of hexadecimal answers (UCS2 and HEX character sets, septets).
    PDU::DecodeUserData(answer);
    PDU::DecodeUserData_16_bit(answer);
    PDU::hex2int(answer);
    return 0;
}
