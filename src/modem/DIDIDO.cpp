#include "modem/DIDIDO.h"

#include "modem/DeviceQueries.h"
#include "modem/DeviceScan.h"
#include "modem/SmsSubmission.h"

DIDIDO::DIDIDO() = default;
DIDIDO::~DIDIDO() = default;

// ---- Serial port ---------------------------------------------------------------------------

int DIDIDO::OpenSerialPort(const QString& path) {
    m_channel.setPortName(path);
    return m_probes.open(path);
}

void DIDIDO::CloseSerialPort(int fd) {
    if (fd < 0)
        return;
    std::lock_guard lock(closeLock);
    m_probes.close(fd);
}

void DIDIDO::initPort_with_decp(const QString& path, int& fd) {
    m_channel.attach(path, fd);
}

void DIDIDO::setPort(std::unique_ptr<AMSerialPort> port) {
    m_channel.setPort(std::move(port));
}

QByteArray DIDIDO::NString_To_Command_Char(const QString& text) {
    return text.toUtf8();
}

// ---- AT command channel --------------------------------------------------------------------

bool DIDIDO::Write_Command(int fd, const QByteArray& command) {
    return m_channel.writeCommand(fd, command);
}

bool DIDIDO::Read_Command(int fd, const QString& expected, double graceSeconds) {
    return m_channel.read(fd, expected, graceSeconds);
}

bool DIDIDO::Check_Connection(int fd) {
    return m_setup.Check_Connection(fd);
}

bool DIDIDO::Check_Connection_For_Read(int fd, int tries) {
    return m_setup.Check_Connection_For_Read(fd, tries);
}

// ---- Modem set-up --------------------------------------------------------------------------

void DIDIDO::ATZ_reset_Modem(int fd) {
    m_setup.ATZ_reset_Modem(fd);
}

void DIDIDO::Set_CMEE_Error(int fd) {
    m_setup.Set_CMEE_Error(fd);
}

QString DIDIDO::GET_CSCS_Response(int fd) {
    return m_setup.GET_CSCS_Response(fd);
}

QString DIDIDO::GET_CSCS_SUPPORTEDResponse(int fd) {
    return m_setup.GET_CSCS_SUPPORTEDResponse(fd);
}

QString DIDIDO::Get_Selected_CMGF_Mode(int fd) {
    return m_setup.Get_Selected_CMGF_Mode(fd);
}

void DIDIDO::SET_CMGF_PDU_MODE(int fd) {
    m_setup.SET_CMGF_PDU_MODE(fd);
}

void DIDIDO::SET_CMGF_TEXT_MODE(int fd) {
    m_setup.SET_CMGF_TEXT_MODE(fd);
}

bool DIDIDO::Prepare_Modem_For_PDU_SMS(int fd) {
    return m_setup.Prepare_Modem_For_PDU_SMS(fd);
}

bool DIDIDO::Prepare_Modem_For_Text_SMS(int fd) {
    return m_setup.Prepare_Modem_For_Text_SMS(fd);
}

bool DIDIDO::Set_Text_Mode_SMS_Param(int fd, bool flash, bool unicode) {
    return m_setup.Set_Text_Mode_SMS_Param(fd, flash, unicode);
}

int DIDIDO::PDU_or_Text_SMS(int fd) {
    return m_setup.PDU_or_Text_SMS(fd);
}

bool DIDIDO::More_SMS_Comnd(int fd) {
    return m_setup.More_SMS_Comnd(fd);
}

void DIDIDO::SET_Custom_SMSC_Number(const QString& number, int fd) {
    m_setup.SET_Custom_SMSC_Number(number, fd);
}

void DIDIDO::GET_And_SET_Cus_SMSC(const QString& number, int fd, const QString& path) {
    m_setup.GET_And_SET_Cus_SMSC(number, fd, path);
}

QString DIDIDO::Get_SMS_Error(const QString& answer) {
    return ModemSetup::Get_SMS_Error(answer);
}

void DIDIDO::setPortDetailsLookup(PortDetailsLookup lookup) {
    ModemSetup::setPortDetailsLookup(std::move(lookup));
}

// ---- Sending -------------------------------------------------------------------------------

bool DIDIDO::Send_Text_SMS(int fd, const QString& number, const QString& message,
                           const QString& smsc_num, bool flash_sms, bool unicode_sms,
                           const QString& port_name_str, QString& return_status,
                           const QString& /*sms_det*/) {
    SmsSubmission submission(m_channel, m_setup, fd, m_stopRequest);
    return submission.sendText(number, message, smsc_num, flash_sms, unicode_sms, port_name_str,
                               return_status);
}

bool DIDIDO::Send_PDU_SMS(int fd, const QString& number, const QString& message,
                          const QString& smsc_num, bool flash_sms, bool unicode_sms,
                          QString& return_status, const QString& /*sms_det*/) {
    SmsSubmission submission(m_channel, m_setup, fd, m_stopRequest);
    return submission.sendPdu(number, message, smsc_num, flash_sms, unicode_sms, return_status);
}

// ---- Device discovery ----------------------------------------------------------------------

int DIDIDO::FindModems(PortEnumerator& iterator) {
    return DeviceScan::FindModems(iterator);
}

void DIDIDO::GetModemPath(PortEnumerator& iterator, ScanSink& sink) {
    DeviceScan(m_channel, m_setup, m_probes, m_details).GetModemPath(iterator, sink);
}

bool DIDIDO::Read_Ph_Values_NEW(int fd) {
    return DeviceQueries(m_channel).Read_Ph_Values_NEW(fd, m_details);
}

QString DIDIDO::Get_IMEI_Number(int fd) {
    return DeviceQueries(m_channel).Get_IMEI_Number(fd);
}

bool DIDIDO::Check_Msg_Sending_Supported(int fd) {
    return DeviceQueries(m_channel).Check_Msg_Sending_Supported(fd);
}

bool DIDIDO::Find_IMEI_already_listed(const QString& imei, const QString& path,
                                      const ScanSink& sink) {
    return DeviceScan::Find_IMEI_already_listed(imei, path, sink);
}
