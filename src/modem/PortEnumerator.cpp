/*
 * Builds the list of serial ports a scan walks. collect() takes either the listed paths in their
 * given order, or the registry's hardware tty nodes plus the registered virtual ports, sorted with
 * duplicates dropped. It pairs each path with its display name and rewinds, so next() hands the
 * ports out from the first. hardwarePorts() asks udev for the tty subsystem and keeps each device
 * with a parent and a non-zero UART type.
 */
#include "modem/PortEnumerator.h"

#include "modem/VirtualPorts.h"

#include <QFileInfo>

#include <libudev.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// One deleter with an overload per handle type lets UdevPtr release every udev handle at scope
// exit, early returns included.
struct UdevDeleter {
    void operator()(udev* context) const { udev_unref(context); }
    void operator()(udev_enumerate* enumeration) const { udev_enumerate_unref(enumeration); }
    void operator()(udev_device* device) const { udev_device_unref(device); }
};

template <typename T>
using UdevPtr = std::unique_ptr<T, UdevDeleter>;

// Virtual consoles, /dev/tty, /dev/console and ptmx have no parent device. A serial-core
// port reports its UART type; type 0 is a slot that the driver reserved without a chip behind
// it (ttyS1..ttyS31 of the 8250 driver on most PCs).
bool isHardwarePort(udev_device* device) {
    if (udev_device_get_parent(device) == nullptr)
        return false;
    const char* uartType = udev_device_get_sysattr_value(device, "type");
    return uartType == nullptr || std::strcmp(uartType, "0") != 0;
}

} // namespace

PortEnumerator::PortEnumerator(Sources sources)
    : m_sources(sources) {}

PortEnumerator::PortEnumerator(const QStringList& paths)
    : m_sources(Sources::Listed)
    , m_listed(paths) {
    m_listed.removeDuplicates();
}

int PortEnumerator::collect() {
    QStringList paths;
    int result = 0;
    if (m_sources == Sources::Listed) {
        paths = m_listed;
    } else {
        // VirtualOnly skips the registry, so result stays 0.
        if (m_sources == Sources::RegistryAndVirtual)
            result = hardwarePorts(paths);
        paths << VirtualPorts::registeredPorts();
        // Sorting before removeDuplicates means a path found both in the registry and among the
        // virtual ports appears once.
        paths.sort();
        paths.removeDuplicates();
    }

    m_ports.clear();
    m_ports.reserve(paths.size());
    for (const QString& path : paths)
        m_ports.append(Port{path, displayName(path)});
    m_position = 0;
    return result;
}

bool PortEnumerator::next(Port& port) {
    if (m_position >= m_ports.size())
        return false;
    port = m_ports.at(m_position++);
    return true;
}

QString PortEnumerator::displayName(const QString& path) {
    return QFileInfo(path).fileName();
}

int PortEnumerator::hardwarePorts(QStringList& paths) {
    // On failure, paths gain nothing from the registry and the negative code goes back to
    // collect(), which still adds the virtual ports.
    const UdevPtr<udev> context(udev_new());
    if (!context)
        return -ENOMEM;
    const UdevPtr<udev_enumerate> enumeration(udev_enumerate_new(context.get()));
    if (!enumeration)
        return -ENOMEM;
    int result = udev_enumerate_add_match_subsystem(enumeration.get(), "tty");
    if (result >= 0)
        result = udev_enumerate_scan_devices(enumeration.get());
    if (result < 0)
        return result;

    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration.get())) {
        const UdevPtr<udev_device> device(
            udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
        // Entries whose device cannot be built, that fail the hardware test, or that have no
        // device node are skipped.
        if (!device || !isHardwarePort(device.get()))
            continue;
        if (const char* node = udev_device_get_devnode(device.get()))
            paths << QString::fromUtf8(node);
    }
    return 0;
}
