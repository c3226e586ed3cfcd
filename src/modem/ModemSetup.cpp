/*
 * Drives a phone through its AT channel: connection checks with paced retries, set-up commands for
 * message format, parameters and service centre, and reading of error codes. runCommand() counts a
 * step as done only when the write succeeds and the read sees the OK token; sendUnjudged() sends
 * and reads but reports nothing. The channel's last answer is the state each reader inspects after
 * its command. The port-details lookup is process-wide, set through setPortDetailsLookup() and
 * copied under its mutex before use.
 */
#include "modem/ModemSetup.h"

#include "common/SharedTypes.h"
#include "common/StringHelpers.h"
#include "common/Timing.h"
#include "modem/AtChannel.h"
#include "modem/DeviceAnswerParser.h"
#include "modem/TeCharacterSet.h"

#include <array>
#include <mutex>

namespace {

const char* const CheckWriteFailedLog = "Check_Connection FAIL write AT";
const char* const CheckRetryWriteFailedLog = "Check_Connection FAIL write AT again in read at";
const char* const CheckReadFailedLog = "Check_Connection FAIL Read AT";
const char* const CheckNotOkLog = "Check_Connection FAIL m_sLastResponse not OK";
const char* const ForReadWriteFailedLog =
    "Check_Connection_For_Read FAIL write AT again in read at";
const char* const ForReadReadFailedLog = "Check_Connection_For_Read FAIL Read AT";
const char* const SmscRefusedLog = "SMSC number refused: \"%1\"";

const QByteArray AtCommand = "AT\r\n";
const QString OkToken = QStringLiteral("\r\nOK\r\n");
const QString EchoedAt = QStringLiteral("AT");
const QString Ok = QStringLiteral("OK");
const QString Error = QStringLiteral("ERROR");
const QString CmsError = QStringLiteral("+CMS ERROR");
const QString CmeError = QStringLiteral("+CME ERROR");
// A bare "ERROR" inside a longer answer is reported as a generic network failure.
const QString UnknownError = QStringLiteral("+CMS ERROR:500");

constexpr double RetryPauseSeconds = 5.0;
constexpr int ConnectionCheckRounds = 5;

// Indexed by flash * 2 + unicode; the last field is the data coding scheme (16 = class 0
// "flash", 8 = UCS-2).
const std::array<QByteArray, 4> TextModeParameters = {
    "AT+CSMP=17,255,0,0\r\n", "AT+CSMP=17,255,0,8\r\n", "AT+CSMP=17,255,0,16\r\n",
    "AT+CSMP=17,255,0,24\r\n"};

std::mutex s_lookupLock;
ModemSetup::PortDetailsLookup s_portDetailsLookup;

// A quote or a control character would end the command early and let the rest of the
// "number" run as commands of its own.
bool isSafeInCommand(const QString& number) {
    for (const QChar c : number) {
        if (c == QLatin1Char('"') || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

} // namespace

ModemSetup::ModemSetup(AtChannel& channel)
    : m_channel(channel) {}

// ---- Connection checks ---------------------------------------------------------------------

bool ModemSetup::answeredAt(bool readOk) const {
    // An answer of just the echoed "AT" counts as alive even when the read did not see OK.
    return readOk || m_channel.lastResponse() == EchoedAt;
}

// Pauses RetryPauseSeconds before every write. A failed write ends the rounds at once; a failed
// read is logged with its answer, and the next round follows.
ModemSetup::RetryOutcome ModemSetup::retryAt(int fd, int rounds, const char* writeFailedLog,
                                             const char* readFailedLog) {
    for (int round = 0; round < rounds; ++round) {
        Timing::sleepSeconds(RetryPauseSeconds);
        if (!m_channel.writeCommand(fd, AtCommand)) {
            Log_Exception(QString::fromLatin1(writeFailedLog));
            return RetryOutcome::WriteFailed;
        }
        if (answeredAt(m_channel.read(fd, OkToken)))
            return RetryOutcome::Answered;
        Log_Exception(QString::fromLatin1(readFailedLog));
        Log_Exception(m_channel.lastResponse());
    }
    return RetryOutcome::NoAnswer;
}

bool ModemSetup::Check_Connection(int fd) {
    // Emptied first so the echo test below cannot match an answer left from an earlier command.
    m_channel.setLastResponse(QString());
    if (!m_channel.writeCommand(fd, AtCommand)) {
        Log_Exception(QString::fromLatin1(CheckWriteFailedLog));
        return false;
    }
    const bool readOk = m_channel.read(fd, OkToken);
    if (!readOk) {
        if (m_channel.lastResponse() == EchoedAt)
            return true;
        switch (retryAt(fd, ConnectionCheckRounds, CheckRetryWriteFailedLog, CheckReadFailedLog)) {
        case RetryOutcome::Answered:
            return true;
        case RetryOutcome::WriteFailed:
            return false;
        case RetryOutcome::NoAnswer:
            break;
        }
    }
    // Reached after a read that saw OK, or after retries that got no answer; either way the last
    // answer decides.
    if (Find_Str(m_channel.lastResponse(), Ok))
        return true;
    Log_Exception(QString::fromLatin1(CheckNotOkLog));
    Log_Exception(m_channel.lastResponse());
    return false;
}

bool ModemSetup::Check_Connection_For_Read(int fd, int tries) {
    m_channel.setLastResponse(QString());
    // Zero or negative tries check nothing and report success.
    if (tries < 1)
        return true;
    // Only a failed write is an error; rounds with no answer still return true.
    return retryAt(fd, tries, ForReadWriteFailedLog, ForReadReadFailedLog) !=
           RetryOutcome::WriteFailed;
}

// ---- Set-up commands -----------------------------------------------------------------------

bool ModemSetup::runCommand(int fd, const QByteArray& command) {
    // The read runs only if the write succeeded, and the result is true only when the OK token
    // arrived.
    return m_channel.writeCommand(fd, command) && m_channel.read(fd, OkToken);
}

void ModemSetup::sendUnjudged(int fd, const QByteArray& command) {
    if (m_channel.writeCommand(fd, command))
        m_channel.read(fd, OkToken);
}

void ModemSetup::ATZ_reset_Modem(int fd) {
    // Factory defaults ("AT&F") rather than "ATZ", which would reload a stored user profile.
    if (!runCommand(fd, AtCommand) || !runCommand(fd, "AT&F\r\n"))
        return;
    // Runs only when both AT and AT&F were answered with OK.
    Set_CMEE_Error(fd);
}

void ModemSetup::Set_CMEE_Error(int fd) {
    sendUnjudged(fd, "AT+CMEE=1\r\n");
}

QString ModemSetup::GET_CSCS_Response(int fd) {
    // Empty when the command fails; otherwise the raw last answer, unparsed.
    return runCommand(fd, "AT+CSCS?\r\n") ? m_channel.lastResponse() : QString();
}

QString ModemSetup::GET_CSCS_SUPPORTEDResponse(int fd) {
    return runCommand(fd, "AT+CSCS=?\r\n") ? m_channel.lastResponse() : QString();
}

QString ModemSetup::Get_Selected_CMGF_Mode(int fd) {
    if (!runCommand(fd, "AT+CMGF?\r\n"))
        return QString();
    const QString& answer = m_channel.lastResponse();
    // For an answer such as "+CMGF: 1" only the 1 is found, and "1" comes back; finding both
    // digits gives "2", and neither gives "".
    const bool zero = Find_Str(answer, QStringLiteral("0"));
    const bool one = Find_Str(answer, QStringLiteral("1"));
    if (zero && one)
        return QStringLiteral("2");
    if (one)
        return QStringLiteral("1");
    if (zero)
        return QStringLiteral("0");
    return QString();
}

void ModemSetup::SET_CMGF_PDU_MODE(int fd) {
    sendUnjudged(fd, "AT+CMGF=0\r\n");
}

void ModemSetup::SET_CMGF_TEXT_MODE(int fd) {
    sendUnjudged(fd, "AT+CMGF=1\r\n");
}

bool ModemSetup::Prepare_Modem_For_PDU_SMS(int fd) {
    // Each step runs only if the one before got OK, so the first refusal stops the chain and
    // returns false.
    return runCommand(fd, AtCommand) && runCommand(fd, "AT+CSMS=0\r\n") &&
           runCommand(fd, "AT+CMGF=0\r\n");
}

bool ModemSetup::Prepare_Modem_For_Text_SMS(int fd) {
    return runCommand(fd, AtCommand) && runCommand(fd, "AT+CSMS=0\r\n") &&
           runCommand(fd, "AT+CMGF=1\r\n");
}

bool ModemSetup::Set_Text_Mode_SMS_Param(int fd, bool flash, bool unicode) {
    if (!runCommand(fd, AtCommand))
        return false;
    // flash adds 2 and unicode adds 1: flash with unicode picks index 3, "AT+CSMP=17,255,0,24",
    // whose scheme 24 is 16 + 8.
    if (!m_channel.writeCommand(fd, TextModeParameters[(flash ? 2 : 0) + (unicode ? 1 : 0)]))
        return false;
    // The answer is read but not judged; only the first AT and the two writes decide the result.
    m_channel.read(fd, OkToken);
    return true;
}

int ModemSetup::PDU_or_Text_SMS(int fd) {
    sendUnjudged(fd, AtCommand);
    m_channel.writeCommand(fd, "AT+CMGF=?\r\n");
    if (!m_channel.read(fd, OkToken))
        return 0;
    const QString& answer = m_channel.lastResponse();
    // "+CMGF: (0,1)" contains both digits and gives 3; "(0)" gives 1 (PDU only) and "(1)" gives 2
    // (text only).
    const bool zero = Find_Str(answer, QStringLiteral("0"));
    const bool one = Find_Str(answer, QStringLiteral("1"));
    if (zero && one)
        return 3;
    if (zero)
        return 1;
    if (one)
        return 2;
    return 0;
}

bool ModemSetup::More_SMS_Comnd(int fd) {
    // Keeps the radio link open between the parts of a long message; CR alone ends it.
    return runCommand(fd, AtCommand) && runCommand(fd, "AT+CMMS=2\r");
}

void ModemSetup::SET_Custom_SMSC_Number(const QString& number, int fd) {
    if (number.isEmpty())
        return;
    if (!isSafeInCommand(number)) {
        Log_Exception(QString::fromLatin1(SmscRefusedLog).arg(number));
        return;
    }
    Set_CMEE_Error(fd);
    // The number is a string of the phone's character set: one left in "UCS2" by a Unicode
    // message (or set so from the factory) reads it as hexadecimal digits.
    const QString written = TeCharacterSet::encodeNumber(number, characterSet(fd));
    // 145: international number (the "+" stays inside the quotes); 129: unknown type.
    const QString command = number.startsWith(QLatin1Char('+'))
                                ? QStringLiteral("AT+CSCA=\"%1\",145\r\n").arg(written)
                                : QStringLiteral("AT+CSCA=\"%1\",129\r\n").arg(written);
    // The caller gets no result; the answer only lands in the channel's last response.
    sendUnjudged(fd, command.toUtf8());
}

QString ModemSetup::characterSet(int fd) {
    return TeCharacterSet::fromAnswer(GET_CSCS_Response(fd));
}

QString ModemSetup::currentServiceCentre(int fd) {
    // The character set is read before AT+CSCA?, since that command's answer replaces the last
    // response.
    const QString charset = characterSet(fd);
    if (!runCommand(fd, "AT+CSCA?\r\n"))
        return QString();
    const QString centre =
        DeviceAnswerParser::serviceCentreInCharset(m_channel.lastResponse(), charset);
    // A phone that answers with the not-supported text yields "", as a failed read does.
    return centre == DeviceAnswerParser::CommandNotSupported ? QString() : centre;
}

void ModemSetup::GET_And_SET_Cus_SMSC(const QString& number, int fd, const QString& path) {
    // Only the emptiness of number matters here; the centre written is the path's DefSmsc value
    // from the lookup.
    if (fd == -1 || number.isEmpty())
        return;
    PortDetailsLookup lookup;
    {
        std::lock_guard lock(s_lookupLock);
        // Copied under the lock so the call below runs without holding it, and a concurrent
        // setPortDetailsLookup() cannot swap the function mid-call.
        lookup = s_portDetailsLookup;
    }
    if (lookup)
        SET_Custom_SMSC_Number(lookup(path, DeviceKey::DefSmsc), fd);
}

QString ModemSetup::Get_SMS_Error(const QString& answer) {
    const QString text = Trim_Str(answer);
    if (text == Error)
        return text;
    for (const QString& code : {CmsError, CmeError}) {
        const qsizetype at = text.indexOf(code);
        // Returns from the code's start to the end, dropping any echo before it: "AT+CMGS\r\n+CMS
        // ERROR: 301" gives "+CMS ERROR: 301".
        if (at >= 0)
            return text.mid(at);
    }
    // ERROR inside a longer answer without either prefix becomes UnknownError; an answer with no
    // ERROR at all gives "".
    if (Find_Str(text, Error))
        return UnknownError;
    return QString();
}

void ModemSetup::setPortDetailsLookup(PortDetailsLookup lookup) {
    std::lock_guard lock(s_lookupLock);
    // Applies to every ModemSetup in the process, since the lookup is one shared variable.
    s_portDetailsLookup = std::move(lookup);
}
