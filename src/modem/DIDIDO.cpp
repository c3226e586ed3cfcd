/*
 * Implements the engine's operations by handing each to a helper that works on the engine's own
 * state, so the engine holds no logic of its own. The AT channel, probe descriptors, stop flag and
 * device details live here; SmsSubmission, SimLock, DeviceScan and DeviceQueries are built fresh
 * for each call around them and keep nothing between calls. Set-up commands come from the
 * ModemSetup base, which shares the same channel.
 */
#include "modem/DIDIDO.h"

#include "modem/DeviceQueries.h"
#include "modem/DeviceScan.h"
#include "modem/PortProblem.h"
#include "modem/SmsSubmission.h"

// Binding the base's reference to a member not yet constructed is allowed; the channel must not be
// used before this initialiser list ends.
DIDIDO::DIDIDO()
    : ModemSetup(m_channel) {}
DIDIDO::~DIDIDO() = default;

// ---- Serial port ---------------------------------------------------------------------------

int DIDIDO::OpenSerialPort(const QString& path) {
    // The path is recorded before the open is tried, so openProblem can name the device even after
    // a failed open.
    m_channel.setPortName(path);
    return m_probes.open(path);
}

QString DIDIDO::openProblem() const {
    // An error of 0 means the last open recorded no failure, which gives an empty explanation.
    const int error = m_probes.lastError();
    return error == 0 ? QString() : PortProblem::explain(m_channel.portName(), error);
}

void DIDIDO::CloseSerialPort(int fd) {
    // A negative descriptor was never opened, so nothing is closed and no lock is taken.
    if (fd < 0)
        return;
    // Closes through this engine are serialised by the engine's own lock, separate from the port
    // object's lock.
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

// ---- Sending -------------------------------------------------------------------------------

bool DIDIDO::Send_Text_SMS(int fd, const QString& number, const QString& message,
                           const QString& smsc_num, bool flash_sms, bool unicode_sms,
                           const QString& port_name_str, QString& return_status,
                           const QString& /*sms_det*/) {
    // The engine itself is passed as well as its channel, giving the submission the set-up
    // commands of ModemSetup.
    SmsSubmission submission(m_channel, *this, fd, m_stopRequest);
    return submission.sendText(number, message, smsc_num, flash_sms, unicode_sms, port_name_str,
                               return_status);
}

bool DIDIDO::Send_PDU_SMS(int fd, const QString& number, const QString& message,
                          const QString& smsc_num, bool flash_sms, bool unicode_sms,
                          QString& return_status, const QString& /*sms_det*/) {
    SmsSubmission submission(m_channel, *this, fd, m_stopRequest);
    return submission.sendPdu(number, message, smsc_num, flash_sms, unicode_sms, return_status);
}

// ---- SIM card ------------------------------------------------------------------------------

SimLock::Entry DIDIDO::Enter_SIM_PIN(int fd, const QString& pin) {
    return SimLock(m_channel).enterPin(fd, pin);
}

// ---- Device discovery ----------------------------------------------------------------------

int DIDIDO::FindModems(PortEnumerator& iterator) {
    return DeviceScan::FindModems(iterator);
}

void DIDIDO::GetModemPath(PortEnumerator& iterator, ScanSink& sink) {
    // The scan writes what it reads into m_details, so details() afterwards shows the device read
    // last.
    DeviceScan(m_channel, *this, m_probes, m_details).GetModemPath(iterator, sink);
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
