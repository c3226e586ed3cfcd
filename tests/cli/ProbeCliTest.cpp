/*
 * Checks the probe command, which sends one test message per case on one device: PDU mode and text
 * mode, each with the device's own service centre and with the --smsc one. Probe prints a line per
 * case and exits 0 when a case was sent. A generic modem runs four cases, a text-only modem two,
 * and a failing modem four that all fail with exit 1 and nothing recorded; a missing port gives
 * exit 1 and no output. The second test requires every malformed argument set to exit 2 before a
 * device is used.
 */
#include "CliFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString Sent = QStringLiteral("Message sent successfully.");
// The centre the generic virtual modem reports as its own, expected in every "default SMSC" case.
const QString OwnCentre = QStringLiteral("+447785016005");
// The normalised form of "+44 7700-900999", the value probeArgs passes, so spaces and dashes must
// be dropped before the centre is used.
const QString CustomCentre = QStringLiteral("+447700900999");

QStringList probeArgs(const QString& port, const QStringList& more = {}) {
    return QStringList{QStringLiteral("probe"),
                       QStringLiteral("--port"),
                       port,
                       QStringLiteral("--to"),
                       QStringLiteral("+15550100"),
                       QStringLiteral("--smsc"),
                       QStringLiteral("+44 7700-900999")} +
           more;
}

TEST_F(CliFixture, ProbeTriesEveryCaseOfADeviceAndExitsZeroWhenOneWasSent) {
    const QStringList paths = startRegisteredModems(
        {QStringLiteral("generic"), QStringLiteral("textonly"), QStringLiteral("failing")});

    const Result json = runCli(probeArgs(paths.at(0), {QStringLiteral("--json")}));
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QStringList lines = json.outLines();
    ASSERT_EQ(lines.size(), 4);
    // Cases run in this order: PDU with the device's centre, PDU with the custom centre, then text
    // with each.
    const QStringList modes = {"pdu", "pdu", "text", "text"};
    const QStringList centres = {OwnCentre, CustomCentre, OwnCentre, CustomCentre};
    const QList<SubmittedMessage> messages = m_modems->messages(0);
    ASSERT_EQ(messages.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject object = QJsonDocument::fromJson(lines.at(i).toUtf8()).object();
        EXPECT_EQ(object.value("case").toInt(), i + 1);
        EXPECT_EQ(object.value("mode").toString(), modes.at(i));
        EXPECT_EQ(object.value("centre").toString(), centres.at(i));
        EXPECT_EQ(object.value("status").toString(), Sent);
        // What the phone received is what the case claims.
        EXPECT_EQ(messages.at(i).mode, modes.at(i));
        EXPECT_EQ(messages.at(i).serviceCentre, centres.at(i));
        // Each test message quotes the case's description and the device model, so the phone shows
        // which case worked.
        EXPECT_EQ(messages.at(i).text, "'" + object.value("description").toString() +
                                           " is working for Device Model: VM-900'");
    }

    const Result textOnly = runCli(probeArgs(paths.at(1)));
    ASSERT_EQ(textOnly.exitCode, 0) << textOnly.err.toStdString();
    EXPECT_EQ(textOnly.outLines(),
              (QStringList{"Case 1:\tText Mode with Default SMSC\t" + OwnCentre + "\t" + Sent,
                           "Case 2:\tText Mode with Custom SMSC\t" + CustomCentre + "\t" + Sent}));

    // Every case refused by the network: nothing was sent.
    const Result failing = runCli(probeArgs(paths.at(2)));
    EXPECT_EQ(failing.exitCode, 1) << failing.err.toStdString();
    EXPECT_EQ(failing.outLines().size(), 4);
    EXPECT_TRUE(m_modems->messages(2).isEmpty());

    // A path that does not exist; probe must fail without printing any case line.
    const Result absent = runCli(probeArgs(paths.at(0) + QStringLiteral("-gone")));
    EXPECT_EQ(absent.exitCode, 1);
    EXPECT_TRUE(absent.out.isEmpty());
}

TEST_F(CliFixture, ProbeRefusesBadArgumentsBeforeTouchingADevice) {
    const QStringList paths = startRegisteredModems({QStringLiteral("generic")});
    const QString port = paths.at(0);
    // Missing --smsc, missing --to, missing --port, a repeated --port, a '+' inside the number,
    // and a centre that is not a number.
    const QList<QStringList> cases = {
        {"probe", "--port", port, "--to", "+15550100"},
        {"probe", "--port", port, "--smsc", CustomCentre},
        {"probe", "--to", "+15550100", "--smsc", CustomCentre},
        {"probe", "--port", port, "--port", port, "--to", "+15550100", "--smsc", CustomCentre},
        {"probe", "--port", port, "--to", "+1555+0100", "--smsc", CustomCentre},
        {"probe", "--port", port, "--to", "+15550100", "--smsc", "SMSC"},
    };
    for (const QStringList& args : cases) {
        const Result result = runCli(args);
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains("Try 'parvel-cli probe --help'."))
            << result.err.toStdString();
    }
    EXPECT_TRUE(received(0).isEmpty());

    const Result help = runCli({QStringLiteral("probe"), QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(
        help.out.startsWith("Usage: parvel-cli probe --port PATH --to NUMBER --smsc NUMBER"));
    const Result usage = runCli({QStringLiteral("--help")});
    // The general usage must list probe on its own line, indented and followed by two spaces.
    EXPECT_TRUE(usage.out.contains(QStringLiteral("\n  probe  "))) << usage.out.toStdString();
}

} // namespace
