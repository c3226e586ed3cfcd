/*
 * Handles AT+CMGS for one modem. begin checks the command's arguments for the current message
 * format, stores a pending submission in the modem's state and answers the prompt; append then
 * collects body bytes, and finish judges the body and records it unless the profile refuses it.
 * finish clears the pending state through cancel on every path. Across submissions the handler
 * keeps how many bodies were finished, for refusedSubmission, and the last message reference,
 * which runs 1 to 255 and then 0.
 */
#include "SubmissionHandler.h"

#include "CharsetStrings.h"
#include "Outbox.h"
#include "SubmittedMessage.h"
#include "pdu/PDU.h"
#include "pdu/PduDecoder.h"

#include <optional>

namespace {

// 3GPP TS 27.005 message service errors.
constexpr int InvalidPduParameter = 304;
constexpr int InvalidTextParameter = 305;

// The largest length begin accepts in PDU format.
constexpr int LongestTpdu = 164;
// Body bytes beyond this are dropped and mark the body overflowed, which finish refuses.
constexpr qsizetype LongestBody = 8 * 1024;
constexpr int SingleSeptets = 160;
constexpr int SingleUcs2Units = 70;
constexpr int SingleOctets = 140;

const QString Gsm7 = QStringLiteral("gsm7");
const QString EightBit = QStringLiteral("8bit");
const QString Ucs2 = QStringLiteral("ucs2");

QString alphabetName(SubmitPdu::Alphabet alphabet) {
    switch (alphabet) {
    case SubmitPdu::Alphabet::Ucs2:
        return Ucs2;
    case SubmitPdu::Alphabet::EightBit:
        return EightBit;
    case SubmitPdu::Alphabet::Gsm7Bit:
        break;
    }
    return Gsm7;
}

// UCS-2 counts the QString's UTF-16 units, 8-bit its characters, and GSM 7-bit the length of
// PDU::MapTo7BitAlphabet's result rather than the text's own.
bool fitsOneMessage(const QString& text, const QString& alphabet) {
    if (alphabet == Ucs2)
        return text.size() <= SingleUcs2Units;
    if (alphabet == EightBit)
        return text.size() <= SingleOctets;
    return PDU::MapTo7BitAlphabet(text).size() <= SingleSeptets;
}

} // namespace

// PDU format needs a whole number from 1 to 164, so "0" or "abc" gets "+CMS ERROR: 304". Text
// format takes the field before the first comma, which must be quoted and at least three bytes, so
// an empty number "" is refused; the type after the comma is not read.
AtReply SubmissionHandler::begin(const QByteArray& args, ModemState& state) {
    ModemState::PendingSubmission pending;
    pending.pduMode = state.messageFormat == 0;
    if (pending.pduMode) {
        bool ok = false;
        pending.tpduLength = args.trimmed().toInt(&ok);
        if (!ok || pending.tpduLength < 1 || pending.tpduLength > LongestTpdu)
            return AtReply::cmsError(InvalidPduParameter);
    } else {
        const QByteArray address = args.split(',').first().trimmed();
        if (address.size() < 3 || !address.startsWith('"') || !address.endsWith('"'))
            return AtReply::cmsError(InvalidTextParameter);
        // A string of the current character set, as the body is.
        const std::optional<QString> number =
            CharsetStrings::decode(address.mid(1, address.size() - 2), state.charset);
        if (!number)
            return AtReply::cmsError(InvalidTextParameter);
        pending.number = number->toUtf8();
    }
    // Set only on success, so a refused command leaves no body open.
    state.submission = pending;
    return AtReply::prompt();
}

SubmissionHandler::SubmissionHandler(QString modem, Outbox* outbox)
    : m_modem(std::move(modem))
    , m_outbox(outbox) {}

// Expects a pending submission, which it dereferences.
void SubmissionHandler::append(char byte, const ModemState& state) {
    // The line feed of the command's own line end, and white space between hexadecimal
    // digits, are not part of the message.
    if (state.submission->pduMode ? std::isspace(static_cast<unsigned char>(byte))
                                  : (byte == '\n' && m_body.isEmpty()))
        return;
    if (m_body.size() >= LongestBody)
        m_overflow = true;
    else
        m_body += byte;
}

AtReply SubmissionHandler::finish(ModemState& state, const ModemProfile& profile) {
    const ModemState::PendingSubmission pending = *state.submission;
    // Counted before judging, so refusedSubmission counts every ended body, unreadable ones
    // included.
    ++m_submissions;
    SubmittedMessage message;
    message.modem = m_modem;
    message.serviceCentre = QString::fromUtf8(state.smsc);
    const bool readable = !m_overflow && (pending.pduMode ? readPdu(pending, message)
                                                          : readText(pending, state, message));
    // Clears the pending state before any return.
    cancel(state);
    if (!readable)
        return AtReply::cmsError(pending.pduMode ? InvalidPduParameter : InvalidTextParameter);
    // A refused message is not recorded and does not advance the reference.
    if (profile.refusesSubmissions || m_submissions == profile.refusedSubmission)
        return refusal(profile);
    if (m_outbox)
        m_outbox->record(message);
    m_lastReference = (m_lastReference + 1) % 256;
    return AtReply::ok({"+CMGS: " + QByteArray::number(m_lastReference)});
}

void SubmissionHandler::cancel(ModemState& state) {
    state.submission.reset();
    m_body.clear();
    m_overflow = false;
}

bool SubmissionHandler::readPdu(const ModemState::PendingSubmission& pending,
                                SubmittedMessage& message) const {
    // The body is read as Latin-1 hexadecimal text.
    const SubmitPdu pdu = PduDecoder::decode(QString::fromLatin1(m_body));
    // The announced length must be the TPDU's: a modem cannot tell where the PDU ends otherwise.
    if (!pdu.ok() || pdu.tpduLength != pending.tpduLength)
        return false;
    message.mode = QStringLiteral("pdu");
    message.number = pdu.destination;
    message.text = pdu.text;
    message.alphabet = alphabetName(pdu.alphabet);
    message.messageClass = pdu.messageClass;
    if (pdu.concatenated) {
        message.reference = pdu.reference;
        message.total = pdu.partsTotal;
        message.sequence = pdu.partNumber;
    }
    // A service centre inside the PDU replaces the modem's AT+CSCA one.
    if (pdu.hasServiceCentre)
        message.serviceCentre = pdu.serviceCentre;
    return true;
}

bool SubmissionHandler::readText(const ModemState::PendingSubmission& pending,
                                 const ModemState& state, SubmittedMessage& message) const {
    // The coding scheme is the last of the four text-mode parameters.
    const QList<QByteArray> parameters = state.textModeParameters.split(',');
    // Anything but four parameters gives coding scheme 0; the default "17,167,0,0" gives 0 as
    // well, GSM 7-bit with no class.
    const int codingScheme = parameters.size() == 4 ? parameters.at(3).toInt() : 0;
    message.mode = QStringLiteral("text");
    message.number = QString::fromUtf8(pending.number);
    // Bits 2 and 3 choose the alphabet: 8 gives ucs2, 4 gives 8bit, 0 and 12 give gsm7.
    switch (codingScheme & 0x0C) {
    case 0x08:
        message.alphabet = Ucs2;
        break;
    case 0x04:
        message.alphabet = EightBit;
        break;
    default:
        message.alphabet = Gsm7;
    }
    // Bit 4 makes the two low bits the class: 0x18 is UCS-2 class 0, a flash message.
    message.messageClass = (codingScheme & 0x10) ? codingScheme & 0x03 : -1;
    const std::optional<QString> text =
        CharsetStrings::decode(m_body, state.charset, message.alphabet == Ucs2);
    if (!text || !fitsOneMessage(*text, message.alphabet))
        return false;
    message.text = *text;
    return true;
}

// submissionError 0 stands for a bare ERROR.
AtReply SubmissionHandler::refusal(const ModemProfile& profile) const {
    return profile.submissionError == 0 ? AtReply::error()
                                        : AtReply::cmsError(profile.submissionError);
}
