/*
 * Tests the serial layer: DIDIDO's open, init and close calls, and AMSerialPort's reads and writes
 * against virtual modems. Descriptor leaks are found by counting this process's open descriptors
 * before and after, and failures by the log text. Other cases cover a port held by another opener,
 * re-initialising an attached port, the zero read time-out after creation, one buffer per read on
 * a streaming device, answers that are not UTF-8, and empty writes. The last test checks that
 * reads end at the final result code rather than after the quiet period.
 */
#include "support/ModemFixture.h"

#include "common/Timing.h"
#include "modem/AMSerialPort.h"
#include "modem/DIDIDO.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>

#include <fcntl.h>
#include <unistd.h>

namespace {

int openDescriptorCount() {
    // Counts the entries of /proc/self/fd, so it needs Linux. The listing's own descriptor is
    // counted the same way on every call, so two counts can be compared.
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System).size());
}

class SerialPortTest : public ModemFixture {};

TEST_F(SerialPortTest, AMissingPathIsRefusedAndLogged) {
    DIDIDO engine;
    const QString path = QStringLiteral("/dev/parvel-no-such-modem");
    EXPECT_EQ(engine.OpenSerialPort(path), -1);
    // The open fails with -1, but the engine still records the requested name.
    EXPECT_EQ(engine.m_port_name(), path);
    // The log keeps the line's own "\n" as the two characters backslash and n.
    EXPECT_TRUE(newLog().contains(
        QStringLiteral("NSLOG : Error opening serial port /dev/parvel-no-such-modem - "
                       "No such file or directory(2).\\n")))
        << newLog().toStdString();
}

TEST_F(SerialPortTest, ADeviceHeldByAnotherOpenerIsRefusedAndNothingStaysOpen) {
    startModems({profile("generic")});
    AMSerialPort holder(modemPath(), modemPath(), QStringLiteral("IOModemSerialStream"));
    ASSERT_TRUE(holder.open());

    DIDIDO engine;
    const int before = openDescriptorCount();
    EXPECT_EQ(engine.OpenSerialPort(modemPath()), -1);
    // Starts at -5 so that any write to it would show; the failed init must leave it as it is,
    // attach no port and leave no descriptor open.
    int fd = -5;
    engine.initPort_with_decp(modemPath(), fd);
    EXPECT_EQ(engine.port(), nullptr);
    EXPECT_EQ(fd, -5);
    EXPECT_EQ(openDescriptorCount(), before);
    EXPECT_TRUE(newLog().contains(QStringLiteral("Port ( %1 ) is NOT OPEN").arg(modemPath())));

    // Once the holder lets go, the device is free again.
    holder.close();
    const int probe = engine.OpenSerialPort(modemPath());
    // The same engine can open the device once the holder has closed it.
    EXPECT_GE(probe, 0);
    engine.CloseSerialPort(probe);
}

TEST_F(SerialPortTest, TheCallingOrderCarriesAConversationAndLeavesNothingBehind) {
    startModems({profile("generic")});
    DIDIDO engine;
    const int before = openDescriptorCount();
    const int fd = connect(engine, modemPath());
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(newLog().contains(
        QStringLiteral("Port ( %1 ) is OPENED with descp= (%2:%2)").arg(modemPath()).arg(fd)));
    EXPECT_TRUE(engine.Check_Connection(fd));
    disconnect(engine, fd);
    EXPECT_EQ(openDescriptorCount(), before);

    // The descriptor number the caller still holds may by now belong to someone else: closing
    // it again, or closing -1, must not touch anything.
    const int reused = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    engine.CloseSerialPort(fd);
    engine.CloseSerialPort(-1);
    EXPECT_NE(fcntl(reused, F_GETFD), -1);
    ::close(reused);

    // And the device is free for the next conversation.
    const int again = connect(engine, modemPath());
    EXPECT_GE(again, 0);
    disconnect(engine, again);
}

TEST_F(SerialPortTest, OpeningThePathOfThePresentPortKeepsIt) {
    startModems({profile("generic")});
    DIDIDO engine;
    int fd = -1;
    // The first init opens the port and writes its descriptor into fd.
    engine.initPort_with_decp(modemPath(), fd);
    ASSERT_NE(engine.port(), nullptr);
    AMSerialPort* first = engine.port();

    int untouched = -7;
    // A second init on the same path keeps the same port object, leaves the descriptor argument
    // untouched and keeps the port open.
    engine.initPort_with_decp(modemPath(), untouched);
    EXPECT_EQ(engine.port(), first);
    EXPECT_EQ(untouched, -7);
    EXPECT_TRUE(first->isOpen());

    // A port left attached after its close is opened afresh, not kept closed.
    first->close();
    int reopened = -1;
    engine.initPort_with_decp(modemPath(), reopened);
    ASSERT_NE(engine.port(), nullptr);
    EXPECT_TRUE(engine.port()->isOpen());
    EXPECT_GE(reopened, 0);
}

TEST_F(SerialPortTest, AReadWithoutTimeOutLeavesTheAnswerWaiting) {
    startModems({profile("noecho")});
    AMSerialPort port(modemPath(), modemPath(), QStringLiteral("IOModemSerialStream"));
    ASSERT_TRUE(port.open());
    ASSERT_TRUE(port.writeString(QStringLiteral("AT\r\n")));
    EXPECT_TRUE(port.readStringUsingEncoding().isNull()); // read time-out is 0 after creation
    port.setReadTimeout(1.0);
    EXPECT_EQ(port.readStringUsingEncoding(), QStringLiteral("\r\nOK\r\n"));
}

TEST_F(SerialPortTest, AStreamingDeviceFillsOneBufferAndNoMore) {
    startModems({profile("stream")});
    AMSerialPort port(modemPath(), modemPath(), QStringLiteral("IOModemSerialStream"));
    ASSERT_TRUE(port.open());
    port.setReadTimeout(1.0);
    // Each read gives exactly BufferSize characters while the device keeps sending; two reads in a
    // row show the limit holds per read.
    EXPECT_EQ(port.readStringUsingEncoding().size(), AMSerialPort::BufferSize);
    EXPECT_EQ(port.readStringUsingEncoding().size(), AMSerialPort::BufferSize);
}

TEST_F(SerialPortTest, AnAnswerThatIsNotUtf8ReadsAsNothing) {
    startModems({profile("badutf8")});
    AMSerialPort port(modemPath(), modemPath(), QStringLiteral("IOModemSerialStream"));
    ASSERT_TRUE(port.open());
    port.setReadTimeout(1.0);
    ASSERT_TRUE(port.writeString(QStringLiteral("AT\r\n")));
    // Invalid UTF-8 reads as a null string, the same result as a time-out.
    EXPECT_TRUE(port.readStringUsingEncoding().isNull());
}

TEST_F(SerialPortTest, AnEmptyWriteFailsAndSendsNothing) {
    startModems({profile("generic")});
    expectSilence();
    AMSerialPort port(modemPath(), modemPath(), QStringLiteral("IOModemSerialStream"));
    ASSERT_TRUE(port.open());
    port.setReadTimeout(1.0);
    // The empty string is refused before anything is written, so the modem gets no bytes and sends
    // no echo.
    EXPECT_FALSE(port.writeString(QString()));
    EXPECT_TRUE(port.readStringUsingEncoding().isNull()); // no echo: nothing reached the modem
    EXPECT_TRUE(received().isEmpty());
}

TEST_F(SerialPortTest, AnEmptyCommandGoesOutAsOneSpace) {
    startModems({profile("generic")});
    DIDIDO engine;
    const int fd = connect(engine, modemPath());
    ASSERT_GE(fd, 0);
    // Unlike writeString, the engine accepts an empty command: it logs it and sends a single
    // space.
    EXPECT_TRUE(engine.Write_Command(fd, QByteArray()));
    EXPECT_TRUE(newLog().contains(QStringLiteral("NSLOG : there is no data to write.")));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return received() == " "; }));
    disconnect(engine, fd);
}

TEST_F(SerialPortTest, AReadEndsWithTheFinalResultCodeNotAfterTheQuietPeriod) {
    startModems({profile("generic"), profile("echoonly")});
    // Real timings, so elapsed times are measured against the actual 0.5 s read time-out.
    Timing::setScale(1.0);
    struct Case {
        int modem;
        const char* command;
        bool endsEarly;
    };
    // The generic modem ends each answer with OK or an error line, so its reads return at once.
    // The echo-only modem never sends a final line, so its read waits out the whole quiet period.
    for (const Case& c : {Case{0, "AT\r\n", true}, Case{0, "AT+CMGF=9\r\n", true},
                          Case{0, "AT+NOSUCH\r\n", true}, Case{1, "AT\r\n", false}}) {
        AMSerialPort port(modemPath(c.modem), modemPath(c.modem), QStringLiteral("x"));
        ASSERT_TRUE(port.open());
        port.setReadTimeout(0.5);
        ASSERT_TRUE(port.writeString(QString::fromLatin1(c.command)));
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(port.readStringUsingEncoding().isEmpty()) << c.command;
        // Early: well inside the quiet period; otherwise at least the whole quiet period.
        if (c.endsEarly)
            EXPECT_LT(clock.elapsed(), 250) << c.command;
        else
            EXPECT_GE(clock.elapsed(), 500) << c.command;
    }
}

} // namespace
