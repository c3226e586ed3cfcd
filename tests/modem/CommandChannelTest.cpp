/*
 * Tests the engine's command channel against virtual modems. It covers connection checks and their
 * retries, reading answers and error codes, finding and selecting the message format, the set-up
 * sequences and setting the service centre number. Each test starts modem profiles through the
 * fixture, connects an engine to one of them, and drives the engine's write, read and check
 * methods. It then inspects the bytes the modem received and the lines the engine logged. Tests
 * against a silent modem scale the timings down to 0.02, and receivedAtLeast allows for the modem
 * still taking in bytes after the engine has given up.
 */
#include "support/ModemFixture.h"

#include "common/SharedTypes.h"
#include "common/StringHelpers.h"
#include "common/Timing.h"
#include "modem/DIDIDO.h"
#include "support/TestSupport.h"

#include <chrono>
#include <thread>

namespace {

// Byte length of one "AT\r\n", used to turn a count of ATs into a count of received bytes; six ATs
// are 24 bytes.
constexpr qsizetype AtLength = 4; // "AT\r\n"

class CommandChannelTest : public ModemFixture {
protected:
    // Connects the engine to modem 0 of the profiles given.
    void connectTo(std::vector<ModemProfile> profiles, double readTimeout = 1.0) {
        startModems(std::move(profiles));
        // The read time-out is in seconds and passes on to the fixture's connect; a negative
        // descriptor means the connect failed and stops the test.
        m_fd = connect(m_engine, modemPath(), readTimeout);
        ASSERT_GE(m_fd, 0);
    }
    void TearDown() override {
        // Runs even after a failed assertion, when m_fd may still be -1. The port details lookup
        // is set through a static call, so it is cleared here to keep one test's lambda from
        // reaching the next.
        disconnect(m_engine, m_fd);
        DIDIDO::setPortDetailsLookup(nullptr);
        ModemFixture::TearDown();
    }
    // The modem's answer to a query, as the engine read it.
    QString ask(const QByteArray& command) {
        EXPECT_TRUE(m_engine.Write_Command(m_fd, command));
        // Both steps are expected to succeed, and a failed read names its command. The result is
        // the engine's stored last response, not anything Read_Command returns.
        EXPECT_TRUE(m_engine.Read_Command(m_fd, QStringLiteral("OK"))) << command.constData();
        return m_engine.m_sLastResponse();
    }
    // Counts occurrences across every byte the modem has received so far in the test, not just the
    // latest command.
    qsizetype atsReceived() const { return received().count("AT\r\n"); }
    // The modem takes in what it is sent on a thread of its own, maybe after the engine has
    // given up on a silent device: what it has received once that is at least `bytes` long.
    QByteArray receivedAtLeast(qsizetype bytes) const {
        // Polls for up to 60 s; if the bytes never come, the caller's comparison fails on what did
        // arrive.
        TestSupport::waitUntil([&] { return received().size() >= bytes; },
                               std::chrono::seconds(60));
        return received();
    }

    DIDIDO m_engine;
    int m_fd = -1;
};

// An echo-only modem answers AT with nothing but its echo. The engine takes that as a reply,
// stores "AT", sends a single AT and logs no failure.
TEST_F(CommandChannelTest, AnEchoedAtAloneCountsAsAnAnswer) {
    connectTo({profile("echoonly")});
    EXPECT_TRUE(m_engine.Check_Connection(m_fd));
    EXPECT_EQ(m_engine.m_sLastResponse(), QStringLiteral("AT"));
    EXPECT_EQ(atsReceived(), 1);
    EXPECT_FALSE(newLog().contains(QStringLiteral("Check_Connection FAIL")));
}

TEST_F(CommandChannelTest, ADeviceThatWakesLateIsReachedByTheRetries) {
    ModemProfile late = profile("slowok");
    late.wakeAfterSeconds = 12.0; // the fourth "AT", after three pauses of 5 s
    connectTo({late});
    EXPECT_TRUE(m_engine.Check_Connection(m_fd));
    EXPECT_TRUE(Find_Str(m_engine.m_sLastResponse(), QStringLiteral("OK")));
    // The bounds around the expected fourth AT allow one round fewer or more on a loaded machine.
    // Earlier failed reads are logged, but the final check must not report "not OK".
    EXPECT_GE(atsReceived(), 3);
    EXPECT_LE(atsReceived(), 5);
    EXPECT_TRUE(newLog().contains(QStringLiteral("NSLOG : Check_Connection FAIL Read AT")));
    EXPECT_FALSE(newLog().contains(QStringLiteral("not OK")));
}

TEST_F(CommandChannelTest, ADeadDeviceFailsAfterFiveRetries) {
    Timing::setScale(0.02);
    connectTo({profile("silent")});
    EXPECT_FALSE(m_engine.Check_Connection(m_fd));
    // One first AT plus five retries makes 6 ATs, or 24 bytes. Waiting for that many lets the
    // modem's thread catch up with writes made before the engine gave up.
    EXPECT_EQ(receivedAtLeast(6 * AtLength).count("AT\r\n"), 6);
    const QString log = newLog();
    // One failed read is logged per retry, then one final not-OK line. The empty read is logged
    // with its descriptor and an escaped newline.
    EXPECT_EQ(log.count(QStringLiteral("NSLOG : Check_Connection FAIL Read AT")), 5);
    EXPECT_TRUE(
        log.contains(QStringLiteral("NSLOG : Check_Connection FAIL m_sLastResponse not OK")));
    EXPECT_TRUE(log.contains(QStringLiteral("NSLOG : Read (%1) \"\"\\n").arg(m_fd)));
}

TEST_F(CommandChannelTest, TheRecoveryCheckRunsTheRoundsItIsGiven) {
    Timing::setScale(0.02);
    connectTo({profile("silent")});
    struct Case {
        int tries;
        qsizetype ats;
    };
    // Zero and negative round counts send no AT, and two rounds against the silent modem send two.
    // In every case the call returns true and clears the stale response.
    for (const Case& c : {Case{0, 0}, Case{-1, 0}, Case{2, 2}}) {
        const qsizetype before = received().size();
        m_engine.setM_sLastResponse(QStringLiteral("stale"));
        EXPECT_TRUE(m_engine.Check_Connection_For_Read(m_fd, c.tries));
        EXPECT_TRUE(m_engine.m_sLastResponse().isEmpty());
        // Expects before plus ats times 4 bytes; for two rounds that is 8 bytes more than before
        // the call.
        const QByteArray sent = receivedAtLeast(before + c.ats * AtLength).mid(before);
        EXPECT_EQ(sent.count("AT\r\n"), c.ats) << c.tries;
    }
    // Only the two-round case has failing reads, one per round, which gives two log lines in
    // total.
    EXPECT_EQ(newLog().count(QStringLiteral("Check_Connection_For_Read FAIL Read AT")), 2);
}

TEST_F(CommandChannelTest, ErrorAnswersBecomeStatusTexts) {
    struct Case {
        const char* answer;
        const char* status;
    };
    // A bare ERROR stays ERROR, and a +CMS or +CME line is cut free of echo and line ends. Text
    // that merely contains ERROR maps to "+CMS ERROR:500", with no space. An OK answer or empty
    // input gives an empty status.
    const Case cases[] = {
        {"ERROR", "ERROR"},
        {"\r\nERROR\r\n", "ERROR"},
        {"AT+CMGS=\"1\"\r\r\n+CMS ERROR: 330\r\n", "+CMS ERROR: 330"},
        {"\r\n+CME ERROR: SIM not inserted\r\n", "+CME ERROR: SIM not inserted"},
        // The message service error is looked for first, wherever it stands.
        {"+CME ERROR: 3 then +CMS ERROR: 4", "+CMS ERROR: 4"},
        {"COMMAND ERRORED", "+CMS ERROR:500"},
        {"\r\nOK\r\n", ""},
        {"", ""},
    };
    // Get_SMS_Error is called statically on text alone, so no modem is involved.
    for (const Case& c : cases)
        EXPECT_EQ(DIDIDO::Get_SMS_Error(QString::fromLatin1(c.answer)), QLatin1String(c.status))
            << c.answer;
}

TEST_F(CommandChannelTest, WhatWaitsOnTheLineOrComesUnaskedIsNeverAnAnswer) {
    ModemProfile phone = profile("realphone");
    phone.unsolicitedChance = 1; // one in every answer
    connectTo({phone});
    // An answer nobody read waits on the line ...
    ASSERT_TRUE(m_engine.Write_Command(m_fd, "AT+CBC\r\n"));
    // The pause lets the unread +CBC answer reach the line before AT+CSQ is written, so it is
    // waiting there when the next command goes out.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const QString signal = ask("AT+CSQ\r\n");
    // ... and is taken off and logged before the next command, which gets its own answer.
    EXPECT_TRUE(signal.contains(QStringLiteral("+CSQ: 21,99"))) << signal.toStdString();
    EXPECT_FALSE(signal.contains(QStringLiteral("+CBC")));
    EXPECT_TRUE(newLog().contains(QStringLiteral("Waiting on the line (%1)").arg(m_fd)));
    // None of the unsolicited codes the profile can add may remain in the returned answer; the log
    // shows they were set aside.
    for (const char* code : {"^RSSI", "RING", "+CMTI", "+CIEV", "+CREG", "^BOOT"})
        EXPECT_FALSE(signal.contains(QLatin1String(code))) << code;
    EXPECT_TRUE(newLog().contains(QStringLiteral("Unsolicited (%1)").arg(m_fd)));
    // With an unsolicited line in every answer, each of the twenty queries meets one, and each
    // must still give mode "0".
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(m_engine.Get_Selected_CMGF_Mode(m_fd), QStringLiteral("0")) << i;
}

TEST_F(CommandChannelTest, AnErrorAnswerFailsTheReadAndKeepsItsCode) {
    connectTo({profile("generic")});
    ASSERT_TRUE(m_engine.Write_Command(m_fd, "AT+CMGF=7\r\n"));
    // The out-of-range format gets a +CMS error from the generic modem. Read_Command fails on it,
    // yet the stored response keeps the code for Get_SMS_Error.
    EXPECT_FALSE(m_engine.Read_Command(m_fd, QStringLiteral("\r\nOK\r\n")));
    EXPECT_EQ(DIDIDO::Get_SMS_Error(m_engine.m_sLastResponse()), QStringLiteral("+CMS ERROR: 303"));
}

TEST_F(CommandChannelTest, SupportedMessageFormatsAreReadFromTheRange) {
    struct Case {
        QList<int> formats;
        bool answers;
        int expected;
    };
    // The result is a sum: format 0 adds 1 and format 1 adds 2, so {0,1} gives 3, {0} gives 1 and
    // {1} gives 2. A modem that does not answer gives 0.
    for (const Case& c :
         {Case{{0, 1}, true, 3}, Case{{0}, true, 1}, Case{{1}, true, 2}, Case{{0, 1}, false, 0}}) {
        ModemProfile device = profile("generic");
        device.messageFormats = c.formats;
        // The current format is the first listed one, so it is always among the supported formats.
        device.messageFormat = c.formats.first();
        device.answers = c.answers;
        // A fresh engine and modem set are used per case, so nothing carries over between cases;
        // the fixture's m_fd is not used.
        DIDIDO engine;
        startModems({device});
        const int fd = connect(engine, modemPath());
        ASSERT_GE(fd, 0);
        EXPECT_EQ(engine.PDU_or_Text_SMS(fd), c.expected) << c.formats.size();
        disconnect(engine, fd);
    }
}

TEST_F(CommandChannelTest, TheSelectedMessageFormatFollowsTheSetUpCommands) {
    // Modem 1 is silent and serves only the closing check.
    connectTo({profile("generic"), profile("silent")});
    struct Step {
        void (DIDIDO::*setUp)(int);
        const char* mode;
    };
    for (const Step& step :
         {Step{&DIDIDO::SET_CMGF_TEXT_MODE, "1"}, Step{&DIDIDO::SET_CMGF_PDU_MODE, "0"},
          Step{&DIDIDO::SET_CMGF_TEXT_MODE, "1"}}) {
        (m_engine.*step.setUp)(m_fd);
        // Each set-up is followed by a query, so the mode read back follows the last command: 1,
        // then 0, then 1 again.
        EXPECT_EQ(m_engine.Get_Selected_CMGF_Mode(m_fd), QLatin1String(step.mode));
    }

    DIDIDO deaf;
    const int fd = connect(deaf, modemPath(1));
    // An engine on the silent modem gets a null string rather than a mode.
    EXPECT_EQ(deaf.Get_Selected_CMGF_Mode(fd), QString());
    disconnect(deaf, fd);
}

TEST_F(CommandChannelTest, TheSetUpSequencesLeaveTheModemAsAsked) {
    // Every command here gets its final result code, which ends the read at once, so the reads
    // wait for the answers rather than for a short scaled time-out: an answer that a busy
    // machine delivers after such a time-out would be taken as the next command's answer.
    connectTo({profile("generic")}, 200.0);
    EXPECT_TRUE(m_engine.Prepare_Modem_For_Text_SMS(m_fd));
    EXPECT_TRUE(ask("AT+CMGF?\r\n").contains(QStringLiteral("+CMGF: 1")));
    EXPECT_TRUE(m_engine.Set_Text_Mode_SMS_Param(m_fd, true, true));
    EXPECT_TRUE(ask("AT+CSMP?\r\n").contains(QStringLiteral("+CSMP: 17,255,0,24")));
    EXPECT_TRUE(m_engine.More_SMS_Comnd(m_fd));
    // More_SMS_Comnd is checked by the bytes it sent, ending in a bare carriage return.
    EXPECT_TRUE(received().contains("AT+CMMS=2\r"));

    EXPECT_TRUE(m_engine.Prepare_Modem_For_PDU_SMS(m_fd));
    EXPECT_TRUE(ask("AT+CMGF?\r\n").contains(QStringLiteral("+CMGF: 0")));

    m_engine.ATZ_reset_Modem(m_fd);
    EXPECT_TRUE(received().contains("AT&F\r\n"));
    // AT&F alone returns the modem to plain ERROR answers, so the expected CMEE 1 shows that the
    // reset sequence sets it again afterwards.
    EXPECT_TRUE(ask("AT+CMEE?\r\n").contains(QStringLiteral("+CMEE: 1")));

    EXPECT_TRUE(m_engine.GET_CSCS_Response(m_fd).contains(QStringLiteral("+CSCS: \"GSM\"")));
    EXPECT_TRUE(m_engine.GET_CSCS_SUPPORTEDResponse(m_fd).contains(QStringLiteral("\"UCS2\"")));
}

TEST_F(CommandChannelTest, ASilentModemFailsTheSetUpSequences) {
    Timing::setScale(0.02);
    connectTo({profile("silent")});
    EXPECT_FALSE(m_engine.Prepare_Modem_For_Text_SMS(m_fd));
    EXPECT_FALSE(m_engine.Set_Text_Mode_SMS_Param(m_fd, false, false));
    EXPECT_EQ(m_engine.GET_CSCS_Response(m_fd), QString());
    EXPECT_EQ(m_engine.GET_CSCS_SUPPORTEDResponse(m_fd), QString());
    // Each sequence stopped at its first "AT".
    const QByteArray expected("AT\r\nAT\r\nAT+CSCS?\r\nAT+CSCS=?\r\n");
    // This is equality, not containment: any byte past the first AT of each sequence would fail
    // it.
    EXPECT_EQ(receivedAtLeast(expected.size()), expected);
}

TEST_F(CommandChannelTest, TheServiceCentreNumberGoesWithItsTypeOfNumber) {
    connectTo({profile("generic")});
    struct Case {
        const char* charset; // the phone's character set at the time
        const char* number;
        const char* command; // empty: nothing may be sent
        const char* reported;
    };
    const Case cases[] = {
        {"GSM", "+447785016005", "AT+CSCA=\"+447785016005\",145\r\n", "\"+447785016005\",145"},
        {"GSM", "07785016005", "AT+CSCA=\"07785016005\",129\r\n", "\"07785016005\",129"},
        {"GSM", "", "", "\"07785016005\",129"},
        // A quote would end the number early and run the rest as a command.
        {"GSM", "123\",145\r\nAT+CMGF=1", "", "\"07785016005\",129"},
        // A phone in a hexadecimal set reads the number as hexadecimal digits.
        {"UCS2", "+447700900123",
         "AT+CSCA=\"002B003400340037003700300030003900300030003100320033\",145\r\n",
         "\"+447700900123\",145"},
        {"HEX", "07700900123", "AT+CSCA=\"3037373030393030313233\",129\r\n", "\"07700900123\",129"},
        {"IRA", "+447785016005", "AT+CSCA=\"+447785016005\",145\r\n", "\"+447785016005\",145"},
    };
    // Each case first sets the phone's character set, then checks the exact bytes
    // SET_Custom_SMSC_Number writes. These are CMEE and charset commands, then CSCA with type 145
    // for a leading plus or 129 otherwise, with the digits hex-encoded in UCS2 or HEX. An empty
    // number or one holding a quote sends nothing, so the stored number stays that of the previous
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Going through ask reads the answer off the line, so the slice of received bytes taken
        // next starts clean.
        ask(QStringLiteral("AT+CSCS=\"%1\"\r\n").arg(QLatin1String(c.charset)).toLatin1());
        const qsizetype before = received().size();
        m_engine.SET_Custom_SMSC_Number(QString::fromLatin1(c.number), m_fd);
        // The slice relies on the call having read its answers before returning.
        const QByteArray sent = received().mid(before);
        if (*c.command) {
            EXPECT_EQ(sent, QByteArray("AT+CMEE=1\r\nAT+CSCS?\r\n") + c.command);
        } else {
            EXPECT_TRUE(sent.isEmpty());
        }
        // Returns to GSM so that AT+CSCA? reports the number in plain digits whatever set the case
        // used.
        ask("AT+CSCS=\"GSM\"\r\n");
        EXPECT_TRUE(ask("AT+CSCA?\r\n").contains(QLatin1String(c.reported)));
    }
}

TEST_F(CommandChannelTest, TheDefaultServiceCentreIsPutBackFromTheDeviceDetails) {
    connectTo({profile("generic")});
    const QString path = modemPath();
    // The lookup answers only for this port and the default-centre key; anything else gives a null
    // string.
    DIDIDO::setPortDetailsLookup([path](const QString& port, const QString& title) {
        return port == path && title == DeviceKey::DefSmsc ? QStringLiteral("+441234567890")
                                                           : QString();
    });
    m_engine.GET_And_SET_Cus_SMSC(QStringLiteral("+440000"), -1, path);
    // A call with descriptor -1 and one with an empty number both leave the modem untouched.
    m_engine.GET_And_SET_Cus_SMSC(QString(), m_fd, path);
    EXPECT_TRUE(received().isEmpty());
    m_engine.GET_And_SET_Cus_SMSC(QStringLiteral("+440000"), m_fd, path);
    // With a number and a valid descriptor, the looked-up default is written with type 145, not
    // the number passed in.
    EXPECT_TRUE(ask("AT+CSCA?\r\n").contains(QStringLiteral("\"+441234567890\",145")));
}

} // namespace
