#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The serial ports a device scan probes: the tty devices of the device registry that sit on
// real hardware (USB serial and ACM modems, Bluetooth rfcomm links, UARTs that exist) and the
// ports that running virtual modems registered, in one list sorted by path. The list is
// collected once, counted, then walked with next(); rewind() walks it again.
class PortEnumerator {
public:
    struct Port {
        QString path; // the device path a scan opens and records as the device's identity
        QString name; // the short name shown to the user
    };

    enum class Sources {
        RegistryAndVirtual, // every port a user can reach: the application's choice
        VirtualOnly,        // tests and benchmarks: the machine's own serial ports stay out
        Listed,             // only the paths given: the command line names its devices
    };

    explicit PortEnumerator(Sources sources = Sources::RegistryAndVirtual);
    // Walks exactly these paths, in this order, each once.
    explicit PortEnumerator(const QStringList& paths);

    // Collects the ports afresh and rewinds. Returns 0, or the negative error code of the
    // device registry when it could not be read; the virtual ports are listed either way.
    int collect();
    qsizetype count() const { return m_ports.size(); }
    // The next port in order; false after the last one.
    bool next(Port& port);
    void rewind() { m_position = 0; }
    const QList<Port>& ports() const { return m_ports; }

    // The last component of the path: "/dev/ttyUSB0" shows as "ttyUSB0".
    static QString displayName(const QString& path);

private:
    static int hardwarePorts(QStringList& paths);

    Sources m_sources;
    QStringList m_listed;
    QList<Port> m_ports;
    qsizetype m_position = 0;
};
