/*
 * Tests the virtual modem itself, through AMSerialPort rather than the engine, and the standalone
 * simulator program. expectScript writes each command, gathers reads until the reply is as long as
 * expected, and compares the result byte for byte, so echo, blank lines and order all count. The
 * program tests run the built executable found relative to the test binary, with XDG_RUNTIME_DIR
 * pointed at a temporary directory. They check the port links it registers, that a modem answers
 * behind one, that the links are removed on termination, and the exit code for an unknown profile.
 */
#include "support/ModemFixture.h"

#include "modem/AMSerialPort.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class ModemSimulatorTest : public ModemFixture {
protected:
    // Sends each command and expects the modem's exact reply, echo included.
    void expectScript(AMSerialPort& port, const std::vector<std::pair<QString, QString>>& script) {
        for (const auto& [command, reply] : script) {
            ASSERT_TRUE(port.writeString(command));
            QString answer;
            // The echo may come apart from the answer; read until the reply is complete.
            while (answer.size() < reply.size()) {
                const QString part = port.readStringUsingEncoding();
                // A null read means the time-out passed with nothing; the loop ends, and the
                // comparison shows the short answer.
                if (part.isNull())
                    break;
                answer += part;
            }
            EXPECT_EQ(answer, reply) << command.toStdString();
        }
    }
};

TEST_F(ModemSimulatorTest, AnswersLikeAModemWithEchoAndErrorVerbosity) {
    startModems({profile("generic")});
    AMSerialPort port(modemPath(), modemPath(), QStringLiteral("IOModemSerialStream"));
    ASSERT_TRUE(port.open());
    port.setReadTimeout(1.0);
    // Order matters because settings carry over. ATE0 drops the echo from every later reply, and
    // the KOI8 error changes form as CMEE goes 0, 1, 2: plain ERROR, numeric, then text. AT&F
    // brings back both the echo and GSM.
    expectScript(port, {
                           // The line feed is echoed when it comes, after the answer.
                           {"AT\r\n", "AT\r\r\nOK\r\n\n"},
                           {"at+cgmi\r", "at+cgmi\r\r\nParvel\r\n\r\nOK\r\n"},
                           {"ATE0\r", "ATE0\r\r\nOK\r\n"},
                           {"AT+GSN\r\n", "\r\n356938035643809\r\n\r\nOK\r\n"},
                           {"AT+CSQ\r", "\r\n+CSQ: 21,99\r\n\r\nOK\r\n"},
                           {"AT+COPS?\r", "\r\n+COPS: 0,0,\"Parvel Net\"\r\n\r\nOK\r\n"},
                           {"AT+CSCS=\"KOI8\"\r", "\r\nERROR\r\n"},
                           {"AT+CMEE=1\r", "\r\nOK\r\n"},
                           {"AT+CSCS=\"KOI8\"\r", "\r\n+CME ERROR: 4\r\n"},
                           {"AT+CMEE=2\r", "\r\nOK\r\n"},
                           {"AT+CSCS=\"KOI8\"\r", "\r\n+CME ERROR: operation not supported\r\n"},
                           {"AT+CSCS=\"UCS2\"\r", "\r\nOK\r\n"},
                           {"AT+CSCS?\r", "\r\n+CSCS: \"UCS2\"\r\n\r\nOK\r\n"},
                           {"AT+CSMS=?\r", "\r\n+CSMS: (0,1)\r\n\r\nOK\r\n"},
                           {"AT+CSMP=17,167,0,8\r", "\r\nOK\r\n"},
                           {"AT+CMGS=?\r", "\r\nOK\r\n"},
                           {"ATD123;\r", "\r\nERROR\r\n"},
                           {"HELLO\r", "\r\nERROR\r\n"},
                           {"AT&F\r", "\r\nOK\r\n"}, // echo and every setting back to power-on
                           {"AT+CSCS?\r", "AT+CSCS?\r\r\n+CSCS: \"GSM\"\r\n\r\nOK\r\n"},
                       });
}

TEST_F(ModemSimulatorTest, EachModemKeepsItsOwnSettings) {
    startModems({profile("noecho"), profile("noecho")});
    AMSerialPort first(modemPath(0), modemPath(0), QStringLiteral("IOModemSerialStream"));
    AMSerialPort second(modemPath(1), modemPath(1), QStringLiteral("IOModemSerialStream"));
    ASSERT_TRUE(first.open());
    ASSERT_TRUE(second.open());
    first.setReadTimeout(1.0);
    second.setReadTimeout(1.0);
    expectScript(first,
                 {{"AT+CMGF=1\r\n", "\r\nOK\r\n"}, {"AT+CSCA=\"+4411\",145\r\n", "\r\nOK\r\n"}});
    // Both modems start from the same profile; what the first was told must not show in the
    // second, which still reports format 0 and its own centre number.
    expectScript(second, {{"AT+CMGF?\r\n", "\r\n+CMGF: 0\r\n\r\nOK\r\n"},
                          {"AT+CSCA?\r\n", "\r\n+CSCA: \"+447785016005\",145\r\n\r\nOK\r\n"}});
}

TEST(ModemSimulatorProgramTest, RegistersItsModemsAndRemovesThemWhenStopped) {
    // The simulator is looked for relative to the test binary's directory.
    const QString program = QCoreApplication::applicationDirPath() +
                            QStringLiteral("/../tools/modemsim/parvel-modemsim");
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    QTemporaryDir runtime;
    const QString ports = runtime.path() + QStringLiteral("/parvel/ports");

    QProcess simulator;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The simulator places its links under this directory, so pointing it at the temporary one
    // keeps them out of the user's runtime directory.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    simulator.setProcessEnvironment(environment);
    simulator.start(program, {QStringLiteral("--count"), QStringLiteral("2"),
                              QStringLiteral("--profile"), QStringLiteral("noecho")});
    ASSERT_TRUE(simulator.waitForStarted());
    QByteArray printed;
    // Waits until one line per modem is printed; each line names a link and its target.
    ASSERT_TRUE(TestSupport::waitUntil([&] {
        printed += simulator.readAllStandardOutput();
        return printed.count('\n') == 2;
    })) << printed.constData();

    // QDir::System is needed because the links lead to device files, which the Files filter alone
    // leaves out.
    const QStringList links =
        QDir(ports).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    EXPECT_EQ(links, QStringList({QStringLiteral("vmodem0"), QStringLiteral("vmodem1")}));
    EXPECT_TRUE(printed.contains((ports + QStringLiteral("/vmodem1 -> ")).toUtf8()));

    // The link leads to a modem that answers.
    AMSerialPort port(ports + QStringLiteral("/vmodem1"), QString(), QString());
    ASSERT_TRUE(port.open());
    port.setReadTimeout(1.0);
    ASSERT_TRUE(port.writeString(QStringLiteral("AT\r")));
    EXPECT_EQ(port.readStringUsingEncoding(), QStringLiteral("\r\nOK\r\n"));
    port.close();

    // terminate sends SIGTERM. A normal exit with code 0 and an empty ports directory show that
    // the links were removed.
    simulator.terminate();
    ASSERT_TRUE(simulator.waitForFinished(5000));
    EXPECT_EQ(simulator.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(simulator.exitCode(), 0);
    EXPECT_TRUE(QDir(ports).entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

TEST(ModemSimulatorProgramTest, RefusesAnUnknownProfile) {
    const QString program = QCoreApplication::applicationDirPath() +
                            QStringLiteral("/../tools/modemsim/parvel-modemsim");
    QProcess simulator;
    // One known and one unknown profile are given in a comma list; the whole run must be refused
    // with code 2, and the message must name the unknown one.
    simulator.start(program, {QStringLiteral("--count"), QStringLiteral("2"),
                              QStringLiteral("--profile"), QStringLiteral("generic,nosuch")});
    ASSERT_TRUE(simulator.waitForFinished(5000));
    EXPECT_EQ(simulator.exitCode(), 2);
    EXPECT_TRUE(simulator.readAllStandardError().contains("unknown profile \"nosuch\""));
}

} // namespace
