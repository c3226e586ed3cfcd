#pragma once

#include "ModemProfile.h"
#include "ModemSimulator.h"
#include "modem/DIDIDO.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Virtual modems in this process, with the program's waits scaled down, and the diagnostic
// log lines written during the test.
class ModemFixture : public ::testing::Test {
protected:
    // 1 s of read time-out becomes 50 ms, a 5 s retry pause 250 ms.
    static constexpr double DefaultScale = 0.05;

    void SetUp() override;
    void TearDown() override;

    static ModemProfile profile(const QString& name);
    // Starts one modem per profile; fails the test when the lines cannot be made.
    void startModems(std::vector<ModemProfile> profiles);
    QString modemPath(int modem = 0) const { return m_modems->path(modem); }
    QByteArray received(int modem = 0) const { return m_modems->received(modem); }

    // The calling order of every conversation: probe, close the probe, open the port with
    // the given read time-out. Returns the port's descriptor, -1 when the device was refused.
    int connect(DIDIDO& engine, const QString& path, double readTimeout = 1.0);
    // The end of a conversation: close and drop the port, close the descriptor held.
    static void disconnect(DIDIDO& engine, int fd);

    // What the diagnostic log gained since the test began.
    QString newLog() const;

    std::unique_ptr<ModemSimulator> m_modems;

private:
    qint64 m_logStart = 0;
};
