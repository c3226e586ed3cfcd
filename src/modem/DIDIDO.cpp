#include "modem/DIDIDO.h"

#include "modem/SmsSubmission.h"

#include "common/SharedTypes.h"
#include "common/StringHelpers.h"
#include "common/Timing.h"
#include "modem/DeviceQueries.h"
#include "modem/DeviceScan.h"

#include <array>

namespace {

const QString PortServiceType = QStringLiteral("IOModemSerialStream");

const char* const PortOpenedLog = "Port ( %1 ) is OPENED with descp= (%2:%3)";
const char* const PortNotOpenLog = "Port ( %1 ) is NOT OPEN";
const char* const NoDataLog = "there is no data to write.";
const char* const ReadNothingLog = "Read (%1) \"%2\"\n";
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
DIDIDO::PortDetailsLookup s_portDetailsLookup;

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

DIDIDO::DIDIDO() = default;
DIDIDO::~DIDIDO() = default;

// ---- Serial port ---------------------------------------------------------------------------

int DIDIDO::OpenSerialPort(const QString& path) {
    m_portName = path;
    return m_probes.open(path);
}

void DIDIDO::CloseSerialPort(int fd) {
    if (fd < 0)
        return;
    std::lock_guard lock(closeLock);
    m_probes.close(fd);
}

void DIDIDO::initPort_with_decp(const QString& path, int& fd) {
    m_portName = path;
    // A port left attached but closed is opened again rather than kept, or every later
    // command on it would fail.
    if (m_port && m_port->isOpen() && m_port->bsdPath() == path)
        return;
    if (m_port)
        m_port->close();
    setPort(std::make_unique<AMSerialPort>(path, path, PortServiceType));
    if (m_port->open()) {
        fd = m_port->fileDescriptor();
        Log_Exception(QString::fromLatin1(PortOpenedLog).arg(path).arg(fd).arg(fd));
        return;
    }
    Log_Exception(QString::fromLatin1(PortNotOpenLog).arg(path));
    setPort(nullptr);
}

void DIDIDO::setPort(std::unique_ptr<AMSerialPort> port) {
    m_port = std::move(port);
}

QByteArray DIDIDO::NString_To_Command_Char(const QString& text) {
    return text.toUtf8();
}

// ---- AT command channel --------------------------------------------------------------------

bool DIDIDO::Write_Command(int /*fd: names the device only*/, const QByteArray& command) {
    QString text = QString::fromUtf8(command);
    if (text.isEmpty()) {
        Log_Exception(QString::fromLatin1(NoDataLog));
        text = QStringLiteral(" ");
    }
    return m_port && m_port->writeString(text);
}

bool DIDIDO::Read_Command(int fd, const QString& expected, double graceSeconds) {
    const QString answer = m_port ? m_port->readStringUsingEncoding(graceSeconds) : QString();
    m_lastResponse = answer.isNull() ? QString() : Trim_Str(answer);
    if (m_lastResponse.isEmpty()) {
        Log_Exception(QString::fromLatin1(ReadNothingLog).arg(fd).arg(m_lastResponse));
        return false;
    }
    if (Find_Str(m_lastResponse, Error))
        return false;
    return Find_Str(m_lastResponse, Trim_Str(expected));
}

bool DIDIDO::answeredAt(bool readOk) const {
    return readOk || m_lastResponse == EchoedAt;
}

DIDIDO::RetryOutcome DIDIDO::retryAt(int fd, int rounds, const char* writeFailedLog,
                                     const char* readFailedLog) {
    for (int round = 0; round < rounds; ++round) {
        Timing::sleepSeconds(RetryPauseSeconds);
        if (!Write_Command(fd, AtCommand)) {
            Log_Exception(QString::fromLatin1(writeFailedLog));
            return RetryOutcome::WriteFailed;
        }
        if (answeredAt(Read_Command(fd, OkToken)))
            return RetryOutcome::Answered;
        Log_Exception(QString::fromLatin1(readFailedLog));
        Log_Exception(m_lastResponse);
    }
    return RetryOutcome::NoAnswer;
}

bool DIDIDO::Check_Connection(int fd) {
    m_lastResponse = QString();
    if (!Write_Command(fd, AtCommand)) {
        Log_Exception(QString::fromLatin1(CheckWriteFailedLog));
        return false;
    }
    const bool readOk = Read_Command(fd, OkToken);
    if (!readOk) {
        if (m_lastResponse == EchoedAt)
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
    if (Find_Str(m_lastResponse, Ok))
        return true;
    Log_Exception(QString::fromLatin1(CheckNotOkLog));
    Log_Exception(m_lastResponse);
    return false;
}

bool DIDIDO::Check_Connection_For_Read(int fd, int tries) {
    m_lastResponse = QString();
    if (tries < 1)
        return true;
    return retryAt(fd, tries, ForReadWriteFailedLog, ForReadReadFailedLog) !=
           RetryOutcome::WriteFailed;
}

// ---- Modem set-up --------------------------------------------------------------------------

bool DIDIDO::runCommand(int fd, const QByteArray& command) {
    return Write_Command(fd, command) && Read_Command(fd, OkToken);
}

void DIDIDO::sendUnjudged(int fd, const QByteArray& command) {
    if (Write_Command(fd, command))
        Read_Command(fd, OkToken);
}

void DIDIDO::ATZ_reset_Modem(int fd) {
    // Factory defaults ("AT&F") rather than "ATZ", which would reload a stored user profile.
    if (!runCommand(fd, AtCommand) || !runCommand(fd, "AT&F\r\n"))
        return;
    Set_CMEE_Error(fd);
}

void DIDIDO::Set_CMEE_Error(int fd) {
    sendUnjudged(fd, "AT+CMEE=1\r\n");
}

QString DIDIDO::GET_CSCS_Response(int fd) {
    return runCommand(fd, "AT+CSCS?\r\n") ? m_lastResponse : QString();
}

QString DIDIDO::GET_CSCS_SUPPORTEDResponse(int fd) {
    return runCommand(fd, "AT+CSCS=?\r\n") ? m_lastResponse : QString();
}

QString DIDIDO::Get_Selected_CMGF_Mode(int fd) {
    if (!runCommand(fd, "AT+CMGF?\r\n"))
        return QString();
    const bool zero = Find_Str(m_lastResponse, QStringLiteral("0"));
    const bool one = Find_Str(m_lastResponse, QStringLiteral("1"));
    if (zero && one)
        return QStringLiteral("2");
    if (one)
        return QStringLiteral("1");
    if (zero)
        return QStringLiteral("0");
    return QString();
}

void DIDIDO::SET_CMGF_PDU_MODE(int fd) {
    sendUnjudged(fd, "AT+CMGF=0\r\n");
}

void DIDIDO::SET_CMGF_TEXT_MODE(int fd) {
    sendUnjudged(fd, "AT+CMGF=1\r\n");
}

bool DIDIDO::Prepare_Modem_For_PDU_SMS(int fd) {
    return runCommand(fd, AtCommand) && runCommand(fd, "AT+CSMS=0\r\n") &&
           runCommand(fd, "AT+CMGF=0\r\n");
}

bool DIDIDO::Prepare_Modem_For_Text_SMS(int fd) {
    return runCommand(fd, AtCommand) && runCommand(fd, "AT+CSMS=0\r\n") &&
           runCommand(fd, "AT+CMGF=1\r\n");
}

bool DIDIDO::Set_Text_Mode_SMS_Param(int fd, bool flash, bool unicode) {
    if (!runCommand(fd, AtCommand))
        return false;
    if (!Write_Command(fd, TextModeParameters[(flash ? 2 : 0) + (unicode ? 1 : 0)]))
        return false;
    Read_Command(fd, OkToken);
    return true;
}

int DIDIDO::PDU_or_Text_SMS(int fd) {
    sendUnjudged(fd, AtCommand);
    Write_Command(fd, "AT+CMGF=?\r\n");
    if (!Read_Command(fd, OkToken))
        return 0;
    const bool zero = Find_Str(m_lastResponse, QStringLiteral("0"));
    const bool one = Find_Str(m_lastResponse, QStringLiteral("1"));
    if (zero && one)
        return 3;
    if (zero)
        return 1;
    if (one)
        return 2;
    return 0;
}

bool DIDIDO::More_SMS_Comnd(int fd) {
    // Keeps the radio link open between the parts of a long message; CR alone ends it.
    return runCommand(fd, AtCommand) && runCommand(fd, "AT+CMMS=2\r");
}

void DIDIDO::SET_Custom_SMSC_Number(const QString& number, int fd) {
    if (number.isEmpty())
        return;
    if (!isSafeInCommand(number)) {
        Log_Exception(QString::fromLatin1(SmscRefusedLog).arg(number));
        return;
    }
    Set_CMEE_Error(fd);
    // 145: international number (the "+" stays inside the quotes); 129: unknown type.
    const QString command = number.startsWith(QLatin1Char('+'))
                                ? QStringLiteral("AT+CSCA=\"%1\",145\r\n").arg(number)
                                : QStringLiteral("AT+CSCA=\"%1\",129\r\n").arg(number);
    sendUnjudged(fd, NString_To_Command_Char(command));
}

void DIDIDO::GET_And_SET_Cus_SMSC(const QString& number, int fd, const QString& path) {
    if (fd == -1 || number.isEmpty())
        return;
    PortDetailsLookup lookup;
    {
        std::lock_guard lock(s_lookupLock);
        lookup = s_portDetailsLookup;
    }
    if (lookup)
        SET_Custom_SMSC_Number(lookup(path, DeviceKey::DefSmsc), fd);
}

QString DIDIDO::Get_SMS_Error(const QString& answer) {
    const QString text = Trim_Str(answer);
    if (text == Error)
        return text;
    for (const QString& code : {CmsError, CmeError}) {
        const qsizetype at = text.indexOf(code);
        if (at >= 0)
            return text.mid(at);
    }
    if (Find_Str(text, Error))
        return UnknownError;
    return QString();
}

void DIDIDO::setPortDetailsLookup(PortDetailsLookup lookup) {
    std::lock_guard lock(s_lookupLock);
    s_portDetailsLookup = std::move(lookup);
}

// ---- Sending -------------------------------------------------------------------------------

bool DIDIDO::Send_Text_SMS(int fd, const QString& number, const QString& message,
                           const QString& smsc_num, bool flash_sms, bool unicode_sms,
                           const QString& port_name_str, QString& return_status,
                           const QString& /*sms_det*/) {
    SmsSubmission submission(*this, fd, m_stopRequest);
    return submission.sendText(number, message, smsc_num, flash_sms, unicode_sms, port_name_str,
                               return_status);
}

bool DIDIDO::Send_PDU_SMS(int fd, const QString& number, const QString& message,
                          const QString& smsc_num, bool flash_sms, bool unicode_sms,
                          QString& return_status, const QString& /*sms_det*/) {
    SmsSubmission submission(*this, fd, m_stopRequest);
    return submission.sendPdu(number, message, smsc_num, flash_sms, unicode_sms, return_status);
}

// ---- Device discovery ----------------------------------------------------------------------

int DIDIDO::FindModems(PortEnumerator& iterator) {
    return DeviceScan(*this).FindModems(iterator);
}

void DIDIDO::GetModemPath(PortEnumerator& iterator, ScanSink& sink) {
    DeviceScan(*this).GetModemPath(iterator, sink);
}

bool DIDIDO::Read_Ph_Values_NEW(int fd) {
    return DeviceQueries(*this).Read_Ph_Values_NEW(fd, m_details);
}

QString DIDIDO::Get_IMEI_Number(int fd) {
    return DeviceQueries(*this).Get_IMEI_Number(fd);
}

bool DIDIDO::Check_Msg_Sending_Supported(int fd) {
    return DeviceQueries(*this).Check_Msg_Sending_Supported(fd);
}

bool DIDIDO::Find_IMEI_already_listed(const QString& imei, const QString& path,
                                      const ScanSink& sink) {
    return DeviceScan::Find_IMEI_already_listed(imei, path, sink);
}
