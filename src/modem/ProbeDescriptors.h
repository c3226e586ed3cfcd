#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

struct termios;

// The short-lived descriptors an engine opens to prove that a device exists and is free before
// it talks to it. Each keeps the line settings found at open, so that concurrent probes of
// different devices never put back each other's settings.
class ProbeDescriptors {
public:
    ProbeDescriptors();
    ~ProbeDescriptors();
    ProbeDescriptors(const ProbeDescriptors&) = delete;
    ProbeDescriptors& operator=(const ProbeDescriptors&) = delete;

    // Opens the path exclusively and sets the line up; -1 (logged, nothing left open) when the
    // device is missing, held by someone else or refuses the set-up.
    int open(const QString& path);
    // Drains, restores the saved settings and closes. A descriptor that is not an open probe of
    // this object (negative, or closed already) is left alone.
    void close(int fd);
    // The errno of the last open that failed, 0 after one that succeeded.
    int lastError() const { return m_lastError; }

private:
    // Takes the device and sets the line up; false when the open must fail.
    bool configure(int fd, const QByteArray& path);
    std::unique_ptr<termios> takeSaved(int fd);

    std::atomic<int> m_lastError{0};
    std::mutex m_savedLock;
    std::unordered_map<int, std::unique_ptr<termios>> m_saved;
};
