#pragma once

#include <QString>

class DIDIDO;
class PortEnumerator;
class ScanSink;

// The device scan: walks the collected serial ports with one engine, keeps the phones that
// answer AT commands and can send messages, lists each phone once (by IMEI, under the first
// device path it showed) and reads its details into the sink. Runs on the caller's thread; the
// sink decides how its changes reach the user interface.
class DeviceScan {
public:
    explicit DeviceScan(DIDIDO& engine);

    int FindModems(PortEnumerator& iterator);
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

    DIDIDO& m_engine;
};
