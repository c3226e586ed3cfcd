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
    // A 5 s retry pause becomes 250 ms. The read time-outs keep their length with modems that
    // answer (a read ends with the answer), and follow the scale (1 s becomes 50 ms) where a
    // silent or late modem has to be waited out.
    static constexpr double DefaultScale = 0.05;

    void SetUp() override;
    void TearDown() override;

    static ModemProfile profile(const QString& name);
    // Starts one modem per profile; fails the test when the lines cannot be made.
    void startModems(std::vector<ModemProfile> profiles);
    // Keeps the read time-outs whole unless one of the modems leaves reads to run out; called
    // by every fixture that starts modems. Busy machines answer late, never in silence.
    void chooseReadScale(const std::vector<ModemProfile>& profiles);
    // Short read time-outs for a test that waits a read out with nothing to come from modems
    // that would otherwise answer.
    void expectSilence();
    // True when the last modems started keep reads waiting to their time-out.
    bool waitsOutSilence() const { return m_waitsOutSilence; }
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
    bool m_waitsOutSilence = false;
};
