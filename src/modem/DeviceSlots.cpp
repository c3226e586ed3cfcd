/*
 * Builds the fixed set of engines once and closes any port one of them still holds open.
 */
#include "modem/DeviceSlots.h"

DeviceSlots::DeviceSlots() {
    for (auto& engine : m_slots)
        engine = std::make_unique<DIDIDO>();
}

void DeviceSlots::close_all_ports() {
    for (auto& engine : m_slots) {
        AMSerialPort* port = engine->port();
        if (port && port->isOpen()) {
            port->close();
            engine->setPort(nullptr);
        }
    }
}
