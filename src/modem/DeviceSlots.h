#pragma once

#include "modem/DIDIDO.h"

#include <array>
#include <memory>

// The modem engines of a sending run: slot i serves the i-th selected device. Created at
// start-up, they live until the program ends; each slot is driven by at most one sending
// thread at a time.
class DeviceSlots {
public:
    static constexpr int Count = 32;

    DeviceSlots();

    // index 0 to Count - 1.
    DIDIDO& slot(int index) { return *m_slots.at(index); }

    // Closes every slot's open port and detaches it from its slot.
    void close_all_ports();

private:
    std::array<std::unique_ptr<DIDIDO>, Count> m_slots;
};
