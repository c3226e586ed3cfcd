#pragma once

#include "ModemProfile.h"
#include "Outbox.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class VirtualModem;

// A set of virtual GSM modems on pseudo-terminals, served by one thread. Tests create one in
// process and talk to path(i) like to any serial device; the parvel-modemsim program wraps one
// for a whole session. Stopping (or destroying) it ends the thread and hangs up every line.
class ModemSimulator {
public:
    explicit ModemSimulator(std::vector<ModemProfile> profiles,
                            std::chrono::milliseconds latency = std::chrono::milliseconds(0));
    ~ModemSimulator();
    ModemSimulator(const ModemSimulator&) = delete;
    ModemSimulator& operator=(const ModemSimulator&) = delete;

    // Opens every modem's line and starts serving; false with a reason when a line cannot be
    // made.
    bool start(QString& error);
    void stop();

    int count() const { return static_cast<int>(m_modems.size()); }
    QString path(int modem) const;
    QStringList paths() const;
    // Every byte modem i has received (its last 64 KiB), for checking what a device was sent.
    QByteArray received(int modem) const;

    // Modem i is "modem<i>" in the outbox unless renamed here.
    void setModemName(int modem, const QString& name);
    // Where accepted messages are appended, one JSON-lines file per modem; empty for nowhere.
    void setOutboxFolder(const QString& folder) { m_outbox.setFolder(folder); }
    QString outboxFolder() const { return m_outbox.folder(); }
    // The messages modem i accepted, oldest first, as its recipients would read them.
    QList<SubmittedMessage> messages(int modem) const;
    Outbox& outbox() { return m_outbox; }

private:
    void serve();

    Outbox m_outbox; // before the modems, which record into it
    std::vector<std::unique_ptr<VirtualModem>> m_modems;
    mutable std::mutex m_lock; // guards the modems while the thread serves them
    int m_wakePipe[2] = {-1, -1};
    std::thread m_thread;
    bool m_stopping = false;
};
