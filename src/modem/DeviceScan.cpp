#include "modem/DeviceScan.h"

#include "common/StringHelpers.h"
#include "modem/AtChannel.h"
#include "modem/DeviceAnswerParser.h"
#include "modem/DeviceDetails.h"
#include "modem/DeviceQueries.h"
#include "modem/ModemSetup.h"
#include "modem/PortEnumerator.h"
#include "modem/ProbeDescriptors.h"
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

DeviceScan::DeviceScan(AtChannel& channel, ModemSetup& setup, ProbeDescriptors& probes,
                       DeviceDetails& details)
    : m_channel(channel)
    , m_setup(setup)
    , m_probes(probes)
    , m_details(details) {}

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
    m_channel.release();
    sink.setProgressRange(0, total);
    iterator.rewind();

    int processed = 0;
    PortEnumerator::Port port;
    while (iterator.next(port)) {
        // The probe proves the device exists and nobody else holds it.
        m_channel.setPortName(port.path);
        const int probe = m_probes.open(port.path);
        if (probe >= 0) {
            m_probes.close(probe);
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
    m_channel.attach(path, fd);
    if (!m_channel.port())
        return;
    m_channel.port()->setReadTimeout(ProbeReadTimeout);
    m_setup.ATZ_reset_Modem(fd);
    DeviceQueries queries(m_channel);
    if (!queries.Check_Msg_Sending_Supported(fd)) {
        release(fd);
        return;
    }
    const QString imei = queries.Get_IMEI_Number(fd);
    Log_Exception(imei);
    if (imei.isEmpty() || Find_IMEI_already_listed(imei, path, sink)) {
        release(fd);
        return;
    }

    sink.Insert_port_in_List(path);
    Log_Exception(QString::fromLatin1(ModemFoundLog).arg(path));
    m_details = DeviceDetails::forPort(path);
    // The row keeps the phone's IMEI even when the details cannot be read, so that its other
    // ports are still recognised as the same phone.
    m_details.Port_IMEI = imei;
    queries.Read_Ph_Values_NEW(fd, m_details);
    const int formats = m_setup.PDU_or_Text_SMS(fd);
    m_details.sms_mode = DeviceAnswerParser::smsModeText(formats);
    m_details.sup_sms_mode = DeviceAnswerParser::supportedSmsModeText(formats);
    sink.replaceRecord(path, m_details.toRecord());
    release(fd);
}

void DeviceScan::release(int fd) {
    m_channel.release();
    m_probes.close(fd);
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
