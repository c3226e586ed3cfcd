#pragma once

#include <QString>

class AtChannel;
class DeviceDetails;
class ModemSetup;
class PortEnumerator;
class ProbeDescriptors;
class ScanSink;

// The device scan: walks the collected serial ports with one engine's channel and probes, keeps the
// phones that answer AT commands and can send messages, lists each phone once (by IMEI, under the
// first device path it showed) and reads its details into the sink. Runs on the caller's thread;
// the sink decides how its changes reach the user interface.
class DeviceScan {
public:
    // details: where the details of the device read last are kept.
    DeviceScan(AtChannel& channel, ModemSetup& setup, ProbeDescriptors& probes,
               DeviceDetails& details);

    static int FindModems(PortEnumerator& iterator);
    void GetModemPath(PortEnumerator& iterator, ScanSink& sink);
    static bool Find_IMEI_already_listed(const QString& imei, const QString& path,
                                         const ScanSink& sink);

private:
    // Counts the ports and logs each one with the total.
    static int countPorts(PortEnumerator& iterator);
    // Talks to the device on path and lists it when it is a phone not listed yet.
    void examine(const QString& path, ScanSink& sink);
    // Closes and drops the port, and the descriptor held for it.
    void release(int fd);

    AtChannel& m_channel;
    ModemSetup& m_setup;
    ProbeDescriptors& m_probes;
    DeviceDetails& m_details;
};
