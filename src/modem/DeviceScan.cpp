#include "modem/DeviceScan.h"

#include "common/StringHelpers.h"
#include "modem/DIDIDO.h"
#include "modem/DeviceAnswerParser.h"
#include "modem/DeviceDetails.h"
#include "modem/PortEnumerator.h"
#include "modem/ScanSink.h"

#include <algorithm>

namespace {

const char* const RegistryFailedLog = "IOServiceGetMatchingServices returned %1\n";
const char* const PortCountedLog = "modem %1: %2\n";
const char* const PortTotalLog = "tot modem: %1\n";
const char* const ModemFoundLog = "Modem found with BSD path: %1\n";

// Probing waits one second of quiet at most for each answer.
constexpr double ProbeReadTimeout = 1.0;

} // namespace

DeviceScan::DeviceScan(DIDIDO& engine)
    : m_engine(engine) {}

int DeviceScan::FindModems(PortEnumerator& iterator) {
    const int result = iterator.collect();
    if (result != 0)
        Log_Exception(QString::fromLatin1(RegistryFailedLog).arg(result));
    return result;
}

int DeviceScan::countPorts(PortEnumerator& iterator) {
    iterator.rewind();
    int count = 0;
    PortEnumerator::Port port;
    while (iterator.next(port))
        Log_Exception(QString::fromLatin1(PortCountedLog).arg(++count).arg(port.path));
    Log_Exception(QString::fromLatin1(PortTotalLog).arg(count));
    return count;
}

void DeviceScan::GetModemPath(PortEnumerator& iterator, ScanSink& sink) {
    const int total = countPorts(iterator);
    if (m_engine.port()) {
        m_engine.port()->close();
        m_engine.setPort(nullptr);
    }
    sink.setProgressRange(0, total);
    iterator.rewind();

    int processed = 0;
    PortEnumerator::Port port;
    while (iterator.next(port)) {
        // The probe proves the device exists and nobody else holds it.
        const int probe = m_engine.OpenSerialPort(port.path);
        if (probe >= 0) {
            m_engine.CloseSerialPort(probe);
            sink.setProgressValue(++processed);
            examine(port.path, sink);
        }
        // Also after a skipped device: a row of silent ports must not outlast a stop.
        if (sink.stopRequested())
            break;
    }
    // One step past the devices processed, never past the bar's maximum.
    sink.setProgressValue(std::min(processed + 1, total));
}

void DeviceScan::examine(const QString& path, ScanSink& sink) {
    int fd = -1;
    m_engine.initPort_with_decp(path, fd);
    if (!m_engine.port())
        return;
    m_engine.port()->setReadTimeout(ProbeReadTimeout);
    m_engine.ATZ_reset_Modem(fd);
    if (!m_engine.Check_Msg_Sending_Supported(fd)) {
        release(fd);
        return;
    }
    const QString imei = m_engine.Get_IMEI_Number(fd);
    Log_Exception(imei);
    if (imei.isEmpty() || m_engine.Find_IMEI_already_listed(imei, path, sink)) {
        release(fd);
        return;
    }

    sink.Insert_port_in_List(path);
    Log_Exception(QString::fromLatin1(ModemFoundLog).arg(path));
    DeviceDetails& details = m_engine.details();
    details = DeviceDetails::forPort(path);
    // The row keeps the phone's IMEI even when the details cannot be read, so that its other
    // ports are still recognised as the same phone.
    details.Port_IMEI = imei;
    m_engine.Read_Ph_Values_NEW(fd);
    const int formats = m_engine.PDU_or_Text_SMS(fd);
    details.sms_mode = DeviceAnswerParser::smsModeText(formats);
    details.sup_sms_mode = DeviceAnswerParser::supportedSmsModeText(formats);
    sink.replaceRecord(path, details.toRecord());
    release(fd);
}

void DeviceScan::release(int fd) {
    if (m_engine.port()) {
        m_engine.port()->close();
        m_engine.setPort(nullptr);
    }
    m_engine.CloseSerialPort(fd);
}

bool DeviceScan::Find_IMEI_already_listed(const QString& imei, const QString& path,
                                          const ScanSink& sink) {
    // Containment, not equality: some phones answer one port with a label or extra text
    // around the same number.
    for (const DeviceRecord& row : sink.deviceList()) {
        const QString listed = row.value(DeviceKey::Imei);
        if (!listed.isEmpty() && row.value(DeviceKey::PortDetail) != path && imei.contains(listed))
            return true;
    }
    return false;
}
