/*
 * Sets up tests that talk to simulated modems. SetUp speeds timing up and remembers where the
 * diagnostic log ended; startModems picks a read scale from the profiles and starts the simulator;
 * connect and disconnect open and close an engine's serial port. TearDown stops the simulator
 * before timing returns to normal speed.
 */
#include "support/ModemFixture.h"

#include "common/DiagnosticLog.h"
#include "common/Timing.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

void ModemFixture::SetUp() {
    Timing::setScale(DefaultScale);
    // newLog reads from this offset, so it returns only what was logged during the test.
    m_logStart = QFileInfo(DiagnosticLog::instance().path()).size();
}

void ModemFixture::TearDown() {
    m_modems.reset();
    Timing::setScale(1.0);
}

ModemProfile ModemFixture::profile(const QString& name) {
    const std::optional<ModemProfile> found = ModemProfile::named(name);
    EXPECT_TRUE(found.has_value()) << name.toStdString();
    // A missing profile fails the test but still yields a default one, so the test can go on.
    return found.value_or(ModemProfile());
}

void ModemFixture::chooseReadScale(const std::vector<ModemProfile>& profiles) {
    // Silence, a stream without final result code, a late wake-up or a late network answer
    // run a read to its end; their tests time those ends against the scaled pauses.
    const bool silence = std::any_of(profiles.begin(), profiles.end(), [](const ModemProfile& p) {
        return !p.answers || p.streams || p.wakeAfterSeconds > 0 || p.submissionAnswerSeconds > 0;
    });
    // If any profile can leave the line silent, read waits are scaled like every other pause;
    // otherwise they stay unscaled.
    if (silence) {
        expectSilence();
    } else {
        m_waitsOutSilence = false;
        Timing::setReadScale(1.0);
    }
}

void ModemFixture::expectSilence() {
    m_waitsOutSilence = true;
    Timing::setReadScale(Timing::scale());
}

void ModemFixture::startModems(std::vector<ModemProfile> profiles) {
    chooseReadScale(profiles);
    m_modems = std::make_unique<ModemSimulator>(std::move(profiles));
    QString error;
    ASSERT_TRUE(m_modems->start(error)) << error.toStdString();
}

int ModemFixture::connect(DIDIDO& engine, const QString& path, double readTimeout) {
    const int probe = engine.OpenSerialPort(path);
    if (probe < 0)
        return -1;
    // The descriptor from the probe open is only a check and is closed at once; the fd returned
    // comes from initPort_with_decp and stays -1 when the engine already had an open port.
    engine.CloseSerialPort(probe);
    int fd = -1;
    if (!engine.port() || !engine.port()->isOpen())
        engine.initPort_with_decp(path, fd);
    if (!engine.port())
        return -1;
    engine.port()->setReadTimeout(readTimeout);
    return fd;
}

void ModemFixture::disconnect(DIDIDO& engine, int fd) {
    if (engine.port() && engine.port()->isOpen())
        engine.port()->close();
    engine.setPort(nullptr);
    engine.CloseSerialPort(fd);
}

QString ModemFixture::newLog() const {
    QFile log(DiagnosticLog::instance().path());
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    log.seek(m_logStart);
    return QString::fromUtf8(log.readAll());
}
