/*
 * Runs the engine against one virtual modem: SetUp scales every wait down, answers the engine's
 * port-details lookup with DefaultCentre, and points the engine's stop request at m_stop. start
 * opens a modem built from a profile on the engine and must come before send, ask or outbox.
 * TearDown closes the modem and clears the lookup before the base fixture tears down.
 */
#include "SendFixture.h"

#include "common/SharedTypes.h"
#include "common/Timing.h"

namespace {

// A 2 s pause becomes 20 ms, and 5 s of read time-out 50 ms where a modem is waited out.
constexpr double Scale = 0.01;
// Read time-out in seconds handed to connect; Scale shrinks it to 50 ms.
constexpr double SendingReadTimeout = 5.0;

} // namespace

// These names are the test name suffixes and also the mode the virtual modem reports, which
// MessageRoutesTest compares with formatName.
const char* SendFixture::formatName(Format format) {
    return format == Format::Text ? "text" : "pdu";
}

std::string SendFixture::paramName(const ::testing::TestParamInfo<Format>& info) {
    return formatName(info.param);
}

void SendFixture::SetUp() {
    ModemFixture::SetUp();
    Timing::setScale(Scale);
    ASSERT_TRUE(m_outboxFolder.isValid());
    // The port is ignored; only the default-SMSC key gets an answer, and every other key gets an
    // empty string.
    DIDIDO::setPortDetailsLookup([](const QString&, const QString& title) {
        return title == DeviceKey::DefSmsc ? DefaultCentre : QString();
    });
    // The engine polls m_stop itself; both are members of this fixture, so the flag stays valid as
    // long as the engine.
    m_engine.setStopRequestFlag(&m_stop);
}

void SendFixture::TearDown() {
    closeModem();
    // Cleared here so that no other suite sees this lookup.
    DIDIDO::setPortDetailsLookup(nullptr);
    ModemFixture::TearDown();
}

void SendFixture::closeModem() {
    disconnect(m_engine, m_fd);
    m_fd = -1;
    m_modems.reset();
    // Reset so a stop raised in one case does not carry into the next start.
    m_stop = false;
}

void SendFixture::start(const ModemProfile& modem) {
    closeModem();
    startModems({modem});
    m_modems->setOutboxFolder(m_outboxFolder.path());
    // A negative descriptor means the engine could not open the modem, and the ASSERT ends the
    // test.
    m_fd = connect(m_engine, modemPath(), SendingReadTimeout);
    ASSERT_GE(m_fd, 0);
}

bool SendFixture::send(Format format, const QString& message, const Options& options,
                       QString& status) {
    // Passed as the last argument of both send calls. Only the text send also takes the modem's
    // path.
    const QString capable = QStringLiteral("Yes");
    if (format == Format::Text)
        return m_engine.Send_Text_SMS(m_fd, options.number, message, options.smsc, options.flash,
                                      options.unicode, modemPath(), status, capable);
    return m_engine.Send_PDU_SMS(m_fd, options.number, message, options.smsc, options.flash,
                                 options.unicode, status, capable);
}

QString SendFixture::ask(const char* command) {
    EXPECT_TRUE(m_engine.Write_Command(m_fd, command));
    // Fails the test if the answer does not end in OK, but still returns the last response for its
    // contents to be checked.
    EXPECT_TRUE(m_engine.Read_Command(m_fd, QStringLiteral("OK"))) << command;
    return m_engine.m_sLastResponse();
}
