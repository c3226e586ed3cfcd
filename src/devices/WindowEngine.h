#pragma once

#include "modem/DIDIDO.h"

#include <atomic>
#include <mutex>

// A device window's own modem engine (not one of the sending slots), shared with the window's
// background threads so that it outlives the window while one of them still finishes.
struct WindowEngine {
    DIDIDO mfc_sms_obj;
    // Held by a background thread for as long as it talks through the engine, so that a scan
    // started while an earlier one finishes its device waits for it.
    std::mutex busy;
    // The window's test message is being sent.
    std::atomic<bool> testRunning{false};
};
