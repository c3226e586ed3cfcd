/*
 * Checks how the program reports ports and SIMs it cannot use: a port held by another process, a
 * port the user lacks rights to, and SIMs locked by PIN or PUK. Ports come from virtual modems the
 * fixture starts. A lock is held by the flock tool in a QProcess, and rights are removed by
 * changing the device's owner and mode, then running the program as nobody through setpriv. PINs
 * are typed on the program's standard input, and the tests read what a modem received to see
 * whether the PIN command went out.
 */
#include "CliFixture.h"

#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The recipient of every send in this file.
const QString Number = QStringLiteral("+447700900123");

// Both scan and send must name the holding program and its process id, rather than saying no
// device was found.
TEST_F(CliFixture, ScanAndSendNameTheProgramHoldingThePort) {
    const QStringList paths = startRegisteredModems({QStringLiteral("generic")});
    QProcess holder;
    // holder keeps running with the lock until it is killed at the end of the test.
    ASSERT_TRUE(TestSupport::holdWithFlock(holder, modemPath(0)));
    const QString held = QStringLiteral("%1 is in use by flock (process %2).")
                             .arg(paths.at(0))
                             .arg(holder.processId());

    const Result scan = runCli({QStringLiteral("scan")});
    EXPECT_EQ(scan.exitCode, 1);
    EXPECT_TRUE(scan.err.contains(held)) << scan.err.toStdString();
    EXPECT_FALSE(scan.err.contains(QStringLiteral("no phone or modem"))) << scan.err.toStdString();

    const Result send =
        runCli({QStringLiteral("send"), QStringLiteral("--port"), paths.at(0),
                QStringLiteral("--to"), Number, QStringLiteral("--text"), QStringLiteral("Hello")});
    EXPECT_EQ(send.exitCode, 1);
    EXPECT_TRUE(send.err.contains(held)) << send.err.toStdString();
    EXPECT_FALSE(send.err.contains(QStringLiteral("no phone or modem"))) << send.err.toStdString();
    // The refused send reached no modem.
    EXPECT_TRUE(allMessages().isEmpty());
    // Killing the holder releases the lock, and waiting reaps the process.
    holder.kill();
    holder.waitForFinished();
}

TEST_F(CliFixture, APortTheUserMayNotOpenSaysWhichGroupToJoin) {
    const passwd* nobody = getpwnam("nobody");
    const group* dialout = getgrnam("dialout");
    // Changing owners and switching users need root; where the user or group is missing, the test
    // is skipped rather than failed.
    if (geteuid() != 0 || !nobody || !dialout)
        GTEST_SKIP() << "needs root, the user nobody and the group dialout to open a port as a "
                        "user without rights";
    startModems({profile("generic")});
    // A serial device as udev leaves it: root's, the group dialout's, nobody else's.
    const QByteArray device = modemPath(0).toLocal8Bit();
    // Owner root, group dialout, mode 0660: read and write for those two only, so nobody, outside
    // the group, is refused on open.
    ASSERT_EQ(chown(device.constData(), 0, dialout->gr_gid), 0);
    ASSERT_EQ(chmod(device.constData(), 0660), 0);

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The folder must be open to nobody, since the program run as that user finds its per-user
    // locations there.
    ASSERT_EQ(chmod(home.path().toLocal8Bit().constData(), 0777), 0);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Every per-user location points at that folder, so the program reads and writes nothing in
    // root's.
    for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        environment.insert(QString::fromLatin1(name), home.path());
    environment.insert(QStringLiteral("PARVEL_TIME_SCALE"), QStringLiteral("0.05"));
    process.setProcessEnvironment(environment);
    // --clear-groups drops root's supplementary groups, so no group the process keeps could grant
    // access to the device.
    process.start(QStringLiteral("setpriv"),
                  {QStringLiteral("--reuid=%1").arg(nobody->pw_uid),
                   QStringLiteral("--regid=%1").arg(nobody->pw_gid),
                   QStringLiteral("--clear-groups"), QStringLiteral(PARVEL_CLI_BINARY),
                   QStringLiteral("send"), QStringLiteral("--port"), modemPath(0),
                   QStringLiteral("--to"), Number, QStringLiteral("--text"),
                   QStringLiteral("Hello")});
    // Hosts where setpriv cannot start skip rather than fail.
    if (!process.waitForStarted())
        GTEST_SKIP() << "setpriv cannot run parvel-cli as the user nobody here";
    const Result result = finish(process);
    // A setpriv: prefix on standard error marks setpriv's own refusal, not the program's.
    if (result.err.contains(QStringLiteral("setpriv:")))
        GTEST_SKIP() << "setpriv refused to switch to the user nobody: "
                     << result.err.toStdString();
    EXPECT_EQ(result.exitCode, 1);
    // The message names the port and the command that adds the user to the group.
    EXPECT_TRUE(result.err.contains(
        QStringLiteral("You may not open %1. Add yourself to the group dialout and log in again: "
                       "sudo usermod -aG dialout $USER")
            .arg(modemPath(0))))
        << result.err.toStdString();
    EXPECT_TRUE(allMessages().isEmpty());
}

// Two modems want a PIN and one wants a PUK. Scan lists all three, ends each line with the lock
// state and asks for no PIN.
TEST_F(CliFixture, PinUnlocksAPhoneWithThePinTypedAndScanShowsTheLockedOnes) {
    const QStringList paths = startRegisteredModems(
        {QStringLiteral("simpin"), QStringLiteral("simpuk"), QStringLiteral("simpin")});

    const Result scan = runCli({QStringLiteral("scan")});
    ASSERT_EQ(scan.exitCode, 0) << scan.err.toStdString();
    const QStringList lines = scan.outLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(0).startsWith(paths.at(0) + QLatin1Char('\t')));
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral("\tSIM PIN required")));
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral("\tSIM PUK required")));
    EXPECT_FALSE(scan.err.contains(QStringLiteral("Enter the PIN")));

    // The PIN comes from standard input, never from the arguments.
    const auto enter = [&](int modem, const QByteArray& typed) {
        const std::unique_ptr<QProcess> pin =
            startCli({QStringLiteral("pin"), QStringLiteral("--port"), paths.at(modem)});
        pin->write(typed);
        pin->closeWriteChannel();
        return finish(*pin);
    };
    const Result wrong = enter(2, "0000\n");
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.err.contains(QStringLiteral("Tries left: 2."))) << wrong.err.toStdString();
    // A wrong PIN is sent to the modem exactly once, and the remaining tries are reported.
    EXPECT_EQ(QString::fromLatin1(received(2)).count(QStringLiteral("AT+CPIN=\"")), 1);

    const Result right = enter(0, "1234\n");
    ASSERT_EQ(right.exitCode, 0) << right.err.toStdString();
    ASSERT_EQ(right.outLines().size(), 1);
    EXPECT_TRUE(right.outLines().at(0).startsWith(paths.at(0) + QLatin1Char('\t')));
    // After unlocking, one line gives the port and the SIM's own number.
    EXPECT_TRUE(right.outLines().at(0).endsWith(QStringLiteral("\t+447785016005")));

    const Result puk = enter(1, "1234\n");
    EXPECT_EQ(puk.exitCode, 1);
    EXPECT_TRUE(puk.err.contains(QStringLiteral("SIM PUK required"))) << puk.err.toStdString();
    // On a PUK-locked SIM the PIN is never sent.
    EXPECT_FALSE(QString::fromLatin1(received(1)).contains(QStringLiteral("AT+CPIN=\"")));

    // The unlocked modem can send now.
    const Result usable =
        runCli({QStringLiteral("send"), QStringLiteral("--port"), paths.at(0),
                QStringLiteral("--to"), Number, QStringLiteral("--text"), QStringLiteral("Hello")});
    EXPECT_EQ(usable.exitCode, 0) << usable.err.toStdString();
}

} // namespace
