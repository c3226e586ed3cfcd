/*
 * Sends one SMS to a phone over AT commands, in text or PDU format, and reports a status text.
 * sendText and sendPdu set things up, pick a route, and pass its result to finish. Each route asks
 * checkSingle whether the message fits one message; if not, it splits the message and runs
 * sendSeries, which calls submit once per part. submit does one command, prompt, body, Ctrl-Z and
 * answer exchange, using recover when the phone is silent. The first device error is kept in
 * m_status through noteError.
 */
#include "modem/SmsSubmission.h"

#include "common/StringHelpers.h"
#include "common/Timing.h"
#include "modem/AtChannel.h"
#include "modem/ModemSetup.h"
#include "modem/ResultCodes.h"
#include "modem/TeCharacterSet.h"
#include "pdu/GsmAlphabet.h"
#include "pdu/PDU.h"

#include <QRegularExpression>

namespace {

const QString PromptToken = QStringLiteral(">\r\n");
const QString OkToken = QStringLiteral("\r\nOK\r\n");
const QString Ok = QStringLiteral("OK");
const QByteArray EndOfMessage = "\x1A\r\n";
const QString MessageReference = QStringLiteral("+CMGS:");

const QString GsmShortLabel = QStringLiteral("standard Short SMS Text :: ");
const QString GsmLongLabel = QStringLiteral("Long SMS Text :: ");
const QString Ucs2ShortLabel = QStringLiteral("UNICODE Standard Short SMS Text :: ");
const QString Ucs2LongLabel = QStringLiteral("UNICODE Long SMS Text Response:: ");
const QString PduShortLabel = QStringLiteral("Standard Short SMS PDU Response:: ");
const QString PduUcs2ShortLabel = QStringLiteral("UNICODE Standard Short SMS PDU Response:: ");
const QString PduLongLabel = QStringLiteral("Long SMS PDU Response:: ");
const QString PduUcs2LongLabel = QStringLiteral("UNICODE Long SMS PDU Response:: ");
const QString AnswerLogFormat = QStringLiteral("%1{%2} :: %3");
const QString PartLogFormat = QStringLiteral("\n------ %1 / %2 of message ------\n");
const QString CharsetCommandFormat = QStringLiteral("AT+CSCS=\"%1\"\r\n");
const QString TextCommandFormat = QStringLiteral("AT+CMGS=\"%1\"\r\n");
const QString PduCommandFormat = QStringLiteral("AT+CMGS=%1\r\n");

const QString Hex = QStringLiteral("HEX");
const QString Ucs2 = QStringLiteral("UCS2");
const QStringList GsmCharsets = {QStringLiteral("GSM"), QStringLiteral("IRA")};
const QStringList Ucs2Charsets = {Ucs2, Hex};

// A GSM text part's character cap; textParts also holds each part to SingleSeptets.
constexpr int GsmPartCharacters = 150;
constexpr int Ucs2PartUnits = 64;
constexpr int SingleSeptets = 160;
// A single-message TPDU longer than this many octets is sent as a series instead.
constexpr int TpduLimit = 154;
constexpr int RecoveryTries = 2;
// The network's answer to a message comes later than a command's: the device gets this much
// longer for it than the read time-out.
constexpr double AnswerGraceSeconds = 2.0;
constexpr double PartPauseSeconds = 2.0;

// An escaped GSM character takes an escape septet plus its own, so it counts 2; any other counts
// 1.
int septetsOf(QChar c) {
    bool escaped = false;
    PDU::MapChar(QString(c), escaped);
    return escaped ? 2 : 1;
}

// The device's verdict is its answer's last final result code. What comes before it is the
// echo of the command, which may well contain the word "ERROR", and information lines.
QString errorIn(const QString& answer) {
    // Only the last final result line is judged, then passed through Get_SMS_Error and trimmed. An
    // empty result means the device raised no error.
    return Trim_Str(ModemSetup::Get_SMS_Error(ResultCodes::verdictLine(answer)));
}

bool isHexCharset(const QString& answer) {
    // Either name anywhere in the AT+CSCS answer counts, so a supported-sets list that names UCS2
    // or HEX counts as hexadecimal too.
    return Find_Str(answer, Hex) || Find_Str(answer, Ucs2);
}

} // namespace

SmsSubmission::SmsSubmission(AtChannel& channel, ModemSetup& setup, int fd,
                             const std::atomic<bool>* stopRequest)
    : m_channel(channel)
    , m_setup(setup)
    , m_fd(fd)
    , m_stopRequest(stopRequest) {}

// ---- Text format ---------------------------------------------------------------------------

bool SmsSubmission::sendText(const QString& number, const QString& message, const QString& smsc,
                             bool flash, bool unicode, const QString& portPath, QString& status) {
    m_status.clear();
    // Control characters are replaced first, so the UCS-2 check and the parts below both see the
    // text that will be sent.
    const QString text = textBody(message);
    const bool ucs2 = unicode && GsmAlphabet::Check_UNICODE_Message(text);
    // The centre the phone has now is put back afterwards: the phone's own setting never stays
    // changed, whether or not the device is one of the selection.
    const QString ownCentre = smsc.isEmpty() ? QString() : m_setup.currentServiceCentre(m_fd);
    // Set before the text-mode parameters and the route, so every part of a series goes through
    // the chosen centre.
    m_setup.SET_Custom_SMSC_Number(smsc, m_fd);
    m_setup.Set_Text_Mode_SMS_Param(m_fd, flash, ucs2);
    const bool delivered =
        ucs2 ? textUcs2Route(number, text, smsc, flash) : textGsmRoute(number, text, smsc, flash);
    // With no centre given, ownCentre is empty and restoring is left to GET_And_SET_Cus_SMSC.
    if (!ownCentre.isEmpty())
        m_setup.SET_Custom_SMSC_Number(ownCentre, m_fd);
    else
        m_setup.GET_And_SET_Cus_SMSC(smsc, m_fd, portPath);
    return finish(delivered, status);
}

bool SmsSubmission::textGsmRoute(const QString& number, const QString& message, const QString& smsc,
                                 bool flash) {
    // A device left in a hexadecimal character set by an earlier UCS-2 message would read
    // plain text as hexadecimal digits.
    if (isHexCharset(m_setup.GET_CSCS_Response(m_fd)) &&
        !switchCharset(m_setup.GET_CSCS_SUPPORTEDResponse(m_fd), GsmCharsets))
        return false;
    // The number goes as it is here; only the UCS-2 route encodes it in the character set.
    const QByteArray command = TextCommandFormat.arg(number).toUtf8();
    // Fit::Long also covers a message too long for one message, found before any encoding is
    // tried.
    switch (checkSingle(message, number, smsc, flash, false).fit) {
    case Fit::Unencodable:
        return false;
    case Fit::Single:
        return submit(command, false, message, GsmShortLabel);
    case Fit::Long:
        break;
    }
    const QStringList parts = textParts(message, false);
    // sendSeries counts parts from 1, hence the part - 1 index.
    return sendSeries(int(parts.size()), [&](int part) {
        return submit(command, false, parts.at(part - 1), GsmLongLabel);
    });
}

bool SmsSubmission::textUcs2Route(const QString& number, const QString& message,
                                  const QString& smsc, bool flash) {
    switch (checkSingle(message, number, smsc, flash, true).fit) {
    case Fit::Unencodable:
        return false;
    case Fit::Single:
        return submitUcs2Text(number, message, Ucs2ShortLabel);
    case Fit::Long:
        break;
    }
    const QStringList parts = textParts(message, true);
    return sendSeries(int(parts.size()), [&](int part) {
        return submitUcs2Text(number, parts.at(part - 1), Ucs2LongLabel);
    });
}

bool SmsSubmission::submitUcs2Text(const QString& number, const QString& text,
                                   const QString& label) {
    // Cleared so that a failed charset switch leaves no stale answer for later reads.
    m_channel.setLastResponse(QString());
    const QString supported = m_setup.GET_CSCS_SUPPORTEDResponse(m_fd);
    // Done again for every part, since each part reads the supported list and switches the set
    // afresh.
    const std::optional<QString> charset = switchCharset(supported, Ucs2Charsets);
    if (!charset)
        return false;
    // The destination is a string of the character set as much as the body is.
    const QByteArray command =
        TextCommandFormat.arg(TeCharacterSet::encodeNumber(number, *charset)).toUtf8();
    // In a hexadecimal set the body goes as 16-bit hex digits; when the device lists neither UCS2
    // nor HEX, the plain text goes.
    const QString body = isHexCharset(supported) ? PDU::EncodeUserData_16_bit(text) : text;
    return submit(command, false, body, label);
}

std::optional<QString> SmsSubmission::switchCharset(const QString& supported,
                                                    const QStringList& preferred) {
    for (const QString& charset : preferred) {
        if (!Find_Str(supported, charset))
            continue;
        // Only a failed write gives nullopt; an unanswered AT+CSCS still counts as a switch.
        if (!m_channel.writeCommand(m_fd, CharsetCommandFormat.arg(charset).toUtf8()))
            return std::nullopt;
        m_channel.read(m_fd, OkToken);
        return charset;
    }
    // An empty name (not nullopt) means the device lists none of the preferred sets, and the
    // caller goes on in the current set.
    return QString();
}

QString SmsSubmission::textBody(const QString& text) {
    QString body = text;
    for (QChar& c : body) {
        // A tab or a Ctrl-Z becomes a space, while line breaks stay as they are.
        if (c.unicode() < 0x20 && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return body;
}

QStringList SmsSubmission::textParts(const QString& message, bool ucs2) {
    QStringList parts;
    qsizetype start = 0;
    // Each pass takes at least one character, so the loop always ends: a UCS-2 cut drops at most
    // the last unit, and a GSM character counts at most 2 septets.
    while (start < message.size()) {
        qsizetype length =
            qMin<qsizetype>(ucs2 ? Ucs2PartUnits : GsmPartCharacters, message.size() - start);
        if (ucs2) {
            // A high surrogate at the cut moves to the next part with its low surrogate. At the
            // message's end there is no next part, so the cut is left as it is.
            if (start + length < message.size() && message.at(start + length - 1).isHighSurrogate())
                --length;
        } else {
            int septets = 0;
            qsizetype fitting = 0;
            // A part of 150 escaped characters stops at 80, which is 160 septets, and the
            // remaining 70 start the next part.
            while (fitting < length &&
                   septets + septetsOf(message.at(start + fitting)) <= SingleSeptets)
                septets += septetsOf(message.at(start + fitting++));
            length = fitting;
        }
        parts << message.mid(start, length);
        start += length;
    }
    return parts;
}

// ---- PDU format ----------------------------------------------------------------------------

bool SmsSubmission::sendPdu(const QString& number, const QString& message, const QString& smsc,
                            bool flash, bool unicode, QString& status) {
    m_status.clear();
    // Text format reads the device's centre and mode here; PDU format carries the centre inside
    // each PDU.
    return finish(pduRoute(number, message, smsc, flash, unicode), status);
}

bool SmsSubmission::pduRoute(const QString& number, const QString& message, const QString& smsc,
                             bool flash, bool unicode) {
    const PduMessage built = pduMessage(number, message, smsc, flash, unicode);
    // No parts means the message could not be encoded, and finish then reports a connection error.
    if (built.parts.isEmpty())
        return false;
    const auto submitPart = [&](const PduPart& part, const QString& label) {
        // AT+CMGS in PDU format takes the TPDU octet count, not the length of the hex string.
        return submit(PduCommandFormat.arg(part.tpduLength).toUtf8(), true, part.pdu, label);
    };
    if (!built.concatenated)
        return submitPart(built.parts.first(), unicode ? PduUcs2ShortLabel : PduShortLabel);
    return sendSeries(int(built.parts.size()), [&](int part) {
        return submitPart(built.parts.at(part - 1), unicode ? PduUcs2LongLabel : PduLongLabel);
    });
}

SmsSubmission::PduMessage SmsSubmission::pduMessage(const QString& number, const QString& message,
                                                    const QString& smsc, bool flash, bool unicode) {
    PduMessage built;
    const SingleCheck single = checkSingle(message, number, smsc, flash, unicode);
    switch (single.fit) {
    case Fit::Unencodable:
        // Unencodable returns with no parts, which pduRoute treats as a failed send.
        return built;
    case Fit::Single:
        // The single PDU and its length come from checkSingle, so the message is not encoded
        // twice.
        built.parts.append({single.pdu, single.tpduLength});
        return built;
    case Fit::Long:
        break;
    }
    // One encoder for the whole series: it splits the message once and gives every part the
    // same concatenation reference.
    PDU encoder;
    // The count is fixed before the loop, so each part carries the same total in its header.
    const int count = PDU::partCount(message, unicode);
    built.concatenated = true;
    for (int part = 1; part <= count; ++part) {
        const QString pdu =
            encoder.Encode_UDH_PDU(message, number, smsc, 0, true, flash, count, part, unicode);
        if (pdu.isEmpty())
            return {};
        built.parts.append({pdu, tpduLength(pdu, smsc)});
    }
    return built;
}

int SmsSubmission::tpduLength(const QString& pdu, const QString& smsc) {
    // For example, 40 hex digits with no centre give 20 octets less the one-octet centre field, so
    // 19.
    int length = int(pdu.size() / 2) - 1;
    if (!smsc.isEmpty())
        length += 1 - int(PDU::EncodeSMSCAddress(smsc).size() / 2);
    return length;
}

SmsSubmission::SingleCheck SmsSubmission::checkSingle(const QString& message, const QString& number,
                                                      const QString& smsc, bool flash, bool ucs2) {
    SingleCheck check;
    // Counted in septets, not characters: escaped characters take two.
    if (!PDU::fitsSingleMessage(message, ucs2))
        return check;
    check.pdu = PDU().EncodePDU(message, number, smsc, 0, true, flash, ucs2);
    if (check.pdu.isEmpty()) {
        check.fit = Fit::Unencodable;
        return check;
    }
    check.tpduLength = tpduLength(check.pdu, smsc);
    // A PDU that encodes but whose TPDU is over 154 octets still goes as a series.
    check.fit = check.tpduLength > TpduLimit ? Fit::Long : Fit::Single;
    return check;
}

// ---- Both formats --------------------------------------------------------------------------

bool SmsSubmission::sendSeries(int count, const std::function<bool(int part)>& sendPart) {
    for (int part = 1; part <= count; ++part) {
        if (stopRequested()) {
            noteError(StoppedStatus);
            // A stop returns true rather than false, so finish reports Stopped. as the status and
            // not a connection error.
            return true;
        }
        Log_Exception(PartLogFormat.arg(part).arg(count));
        if (!sendPart(part))
            return false;
        // The pause also follows the last part, so a send returns only after it.
        Timing::sleepSeconds(PartPauseSeconds);
    }
    return true;
}

bool SmsSubmission::submit(const QByteArray& command, bool pduFormat, const QString& body,
                           const QString& label) {
    // "1" is text format and "0" is PDU format in AT+CMGF terms, so the mode is switched only when
    // it differs from the one needed.
    const QString format = m_setup.Get_Selected_CMGF_Mode(m_fd);
    if (pduFormat && format == QStringLiteral("1"))
        m_setup.SET_CMGF_PDU_MODE(m_fd);
    else if (!pduFormat && format == QStringLiteral("0"))
        m_setup.SET_CMGF_TEXT_MODE(m_fd);

    if (!m_channel.writeCommand(m_fd, command))
        return false;
    // The command itself is answered by the prompt or an error, never by "OK": an "OK" is the
    // late answer of an earlier command (the "AT" of a recovery), and the prompt is still to
    // come. Taken for the prompt, it would put every later answer one message out of step.
    if (!m_channel.read(m_fd, PromptToken) &&
        ResultCodes::verdictLine(m_channel.lastResponse()) == Ok)
        m_channel.read(m_fd, PromptToken);
    // A device that refused the command is not in message entry: a body written now would be
    // read as a command line of its own.
    QString error = errorIn(m_channel.lastResponse());
    QString answer = m_channel.lastResponse();
    if (error.isEmpty()) {
        // In a hexadecimal set the body is already hex digits; Ctrl-Z then ends the entry and asks
        // the network to send.
        if (!m_channel.writeBody(body.toUtf8()) || !m_channel.writeBody(EndOfMessage))
            return false;
        // The answer waits for the network, so the read gets AnswerGraceSeconds beyond the usual
        // time-out.
        m_channel.read(m_fd, OkToken, AnswerGraceSeconds);
        answer = m_channel.lastResponse();
        if (answer.isEmpty()) {
            const std::optional<QString> recovered = recover();
            if (!recovered) {
                // Silent after the message and after the checks: unplugged or dead.
                Log_Exception(AnswerLogFormat.arg(label).arg(m_fd).arg(ConnectionErrorStatus));
                return false;
            }
            // An answer found during recovery is judged below like one read in time.
            answer = *recovered;
        }
        error = errorIn(answer);
    }
    // The error text is logged when there is one, otherwise the full answer.
    Log_Exception(AnswerLogFormat.arg(label).arg(m_fd).arg(error.isEmpty() ? answer : error));
    noteError(error);
    // A device error still returns true: it becomes the status through noteError, and a series
    // goes on to its next part.
    return true;
}

std::optional<QString> SmsSubmission::recover() {
    // Clears what was heard earlier, so the second takeHeard holds only what came during the
    // recovery rounds.
    m_channel.takeHeard();
    m_setup.Check_Connection_For_Read(m_fd, RecoveryTries);
    // A late answer waits on the line before an "AT" or comes with its answer; both were heard.
    const QString late = lateVerdict(m_channel.takeHeard());
    if (!late.isEmpty())
        return late;
    // Nothing heard that answers the message, so the answer to the rounds' own AT is used; an
    // empty one means the device is silent.
    const QString answer = Trim_Str(m_channel.lastResponse());
    if (answer.isEmpty())
        return std::nullopt;
    return answer;
}

QString SmsSubmission::lateVerdict(const QString& heard) {
    static const QRegularExpression LineBreaks(QStringLiteral("[\\r\\n]+"));
    bool referenced = false;
    // For "+CMGS: 12" then "OK" the result is "OK". A lone "OK" gives "", since it answers the
    // recovery's AT. An error line is returned even without a reference.
    for (const QString& line : heard.split(LineBreaks, Qt::SkipEmptyParts)) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(MessageReference))
            referenced = true;
        else if (ResultCodes::isError(trimmed))
            return trimmed;
        else if (ResultCodes::isFinal(trimmed))
            return referenced ? trimmed : QString();
    }
    return QString();
}

bool SmsSubmission::stopRequested() const {
    // A null pointer means no stop was requested, so the send cannot be stopped.
    return m_stopRequest && m_stopRequest->load();
}

void SmsSubmission::noteError(const QString& error) {
    // An empty error leaves m_status empty, so a later part's error can still be kept.
    if (m_status.isEmpty())
        m_status = error;
}

bool SmsSubmission::finish(bool delivered, QString& status) const {
    if (!delivered) {
        status = ConnectionErrorStatus;
        return false;
    }
    // No error noted gives the success text; otherwise the first device error, or the stop text.
    status = m_status.isEmpty() ? SentStatus : m_status;
    return true;
}
