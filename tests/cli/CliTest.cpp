/*
 * Drives the parvel-cli program as a separate process through CliFixture for its scan, send, pdu
 * and run commands and for argument errors. Each test starts the virtual modems it needs, runs the
 * program with runCli (or startCli and then finish when it must interrupt the program), and
 * compares the printed lines with what the modems recorded through m_modems->messages or
 * allMessages. The exit codes checked here follow one pattern: 0 when the command did its work, 1
 * when it ran but achieved nothing or was stopped, and 2 for bad arguments.
 */
#include "CliFixture.h"

#include "pdu/PduDecoder.h"
#include "support/TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <csignal>

namespace {

// Status text the program prints for a delivered message; tests compare the trimmed standard
// output, or the status field of each row, against it.
const QString Sent = QStringLiteral("Message sent successfully.");

// Parses one output line on its own; a line that is not a JSON object gives an empty object, so
// the field checks that follow fail instead of crashing.
QJsonObject jsonOf(const QString& line) {
    return QJsonDocument::fromJson(line.toUtf8()).object();
}

} // namespace

// Scan with no modem registered must fail quietly, with exit 1 and only an error message; with
// three modems it prints one line per modem, in registration order, both as plain text and as
// JSON.
TEST_F(CliFixture, ScanListsEveryVirtualModemWithItsWholeRecord) {
    const Result none = runCli({QStringLiteral("scan")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.err.contains(QStringLiteral("no phone or modem"))) << none.err.toStdString();

    const QStringList paths = startRegisteredModems(
        {QStringLiteral("generic"), QStringLiteral("quirky"), QStringLiteral("textonly")});
    const Result plain = runCli({QStringLiteral("scan")});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    ASSERT_EQ(plain.outLines().size(), 3);
    // A plain line starts with the device path, then a tab, the port name and another tab; the
    // second registered modem is expected to show the port name vmodem1.
    EXPECT_TRUE(plain.outLines().at(1).startsWith(paths.at(1) + QStringLiteral("\tvmodem1\t")));

    const Result json = runCli({QStringLiteral("scan"), QStringLiteral("--json")});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QStringList lines = json.outLines();
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject record = jsonOf(lines.at(i));
        // Every JSON record must carry exactly 17 keys. PORT_DETAL must equal the path at the same
        // index, which ties the JSON lines to registration order as well.
        EXPECT_EQ(record.size(), 17) << lines.at(i).toStdString();
        EXPECT_EQ(record.value(QStringLiteral("PORT_DETAL")).toString(), paths.at(i));
        EXPECT_EQ(record.value(QStringLiteral("SMS_CAPABLE")).toString(), QStringLiteral("Yes"));
    }
    // The quirky profile reports its own manufacturer, and the text-only profile lists only text
    // mode, with the semicolons the program writes around it.
    EXPECT_EQ(jsonOf(lines.at(1)).value(QStringLiteral("Manufacture")).toString(),
              QStringLiteral("QuirkTel"));
    EXPECT_EQ(jsonOf(lines.at(2)).value(QStringLiteral("SUPSMSMode")).toString(),
              QStringLiteral(";Text Mode;"));
}

// Each case sends one message to one modem, with or without a --mode option. Exit 0 and the
// success line must come only when that modem recorded exactly one more message, received in the
// expected mode.
TEST_F(CliFixture, SendDeliversOneMessageAndExitsZeroOnlyWhenItWasSent) {
    const QStringList paths = startRegisteredModems(
        {QStringLiteral("generic"), QStringLiteral("textonly"), QStringLiteral("failing")});
    struct Case {
        int modem;
        QStringList options;
        int exitCode;
        QString mode; // how the modem received it; "" when it accepted nothing
    };
    // A text-only modem forced into pdu mode and the failing modem must both exit 1 and record
    // nothing.
    const Case cases[] = {
        {0, {QStringLiteral("--mode"), QStringLiteral("pdu")}, 0, QStringLiteral("pdu")},
        {0, {QStringLiteral("--mode"), QStringLiteral("text")}, 0, QStringLiteral("text")},
        // A text-only phone takes the mode its scan found.
        {1, {}, 0, QStringLiteral("text")},
        {1, {QStringLiteral("--mode"), QStringLiteral("pdu")}, 1, QString()},
        {2, {}, 1, QString()},
    };
    for (const Case& c : cases) {
        // The pointer difference gives the case index, 0 to 4, so every message is distinct. The
        // euro sign and the braces must come through unchanged in both pdu and text mode.
        const QString text = QStringLiteral("Case %1 {€}").arg(&c - cases);
        const QStringList args = QStringList{QStringLiteral("send"),
                                             QStringLiteral("--port"),
                                             paths.at(c.modem),
                                             QStringLiteral("--to"),
                                             QStringLiteral("+15550100"),
                                             QStringLiteral("--text"),
                                             text} +
                                 c.options;
        // The modems keep their messages across cases, so each case counts against its own
        // starting count rather than against zero.
        const qsizetype before = m_modems->messages(c.modem).size();
        const Result result = runCli(args);
        // Attaches the command line and the program's standard error to any failure inside this
        // iteration.
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString() + "\n" + result.err.toStdString());
        EXPECT_EQ(result.exitCode, c.exitCode);
        const QList<SubmittedMessage> received = m_modems->messages(c.modem);
        // An empty mode marks a case that must fail: the modem gains nothing and the success line
        // must not be printed.
        if (c.mode.isEmpty()) {
            EXPECT_EQ(received.size(), before);
            EXPECT_NE(result.out.trimmed(), Sent);
            continue;
        }
        EXPECT_EQ(result.out.trimmed(), Sent);
        ASSERT_EQ(received.size(), before + 1);
        EXPECT_EQ(received.last().text, text);
        EXPECT_EQ(received.last().number, QStringLiteral("+15550100"));
        EXPECT_EQ(received.last().mode, c.mode);
    }
}

// The text comes from a UTF-8 file. The expected text has no trailing newline, so the file's final
// line break is not sent. --unicode must give the ucs2 alphabet, --flash message class 0, and
// --smsc the service centre the modem saw.
TEST_F(CliFixture, SendTakesItsMessageFromAFileWithFlashUnicodeAndACustomCentre) {
    const QStringList paths = startRegisteredModems({QStringLiteral("generic")});
    const QString file =
        writeTempFile(QStringLiteral("message.txt"), QStringLiteral("Привет, мир\n").toUtf8());
    const Result result =
        runCli({QStringLiteral("send"), QStringLiteral("--port"), paths.at(0),
                QStringLiteral("--to"), QStringLiteral("+15550100"), QStringLiteral("--text-file"),
                file, QStringLiteral("--unicode"), QStringLiteral("--flash"),
                QStringLiteral("--smsc"), QStringLiteral("+447700900123")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QList<SubmittedMessage> received = m_modems->messages(0);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.at(0).text, QStringLiteral("Привет, мир"));
    EXPECT_EQ(received.at(0).alphabet, QStringLiteral("ucs2"));
    EXPECT_EQ(received.at(0).messageClass, 0);
    EXPECT_EQ(received.at(0).serviceCentre, QStringLiteral("+447700900123"));
}

// The pdu command needs no modem and only prints. The 205-character text is longer than the 160
// characters of one GSM 7-bit message, so two lines are expected, each with a PDU and a length.
TEST_F(CliFixture, PduPrintsWhatAPduModeSendSubmits) {
    const QString longText = QString(200, QLatin1Char('x')) + QStringLiteral("[end]");
    const Result result = runCli({QStringLiteral("pdu"), QStringLiteral("--to"),
                                  QStringLiteral("+15550100"), QStringLiteral("--text"), longText,
                                  QStringLiteral("--smsc"), QStringLiteral("+447785016005")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList lines = result.outLines();
    ASSERT_EQ(lines.size(), 2);
    QString joined;
    QSet<int> references;
    for (const QString& line : lines) {
        // Each line must be exactly a hex PDU, one space, and a number that equals the decoded
        // TPDU length.
        const QStringList fields = line.split(QLatin1Char(' '));
        ASSERT_EQ(fields.size(), 2);
        const SubmitPdu pdu = PduDecoder::decode(fields.at(0));
        ASSERT_TRUE(pdu.ok()) << pdu.error.toStdString();
        EXPECT_EQ(pdu.destination, QStringLiteral("+15550100"));
        EXPECT_EQ(pdu.serviceCentre, QStringLiteral("+447785016005"));
        EXPECT_EQ(fields.at(1).toInt(), pdu.tpduLength);
        joined += pdu.text;
        // Collecting the references into a set proves that both parts carry the same reference,
        // which links them as one concatenated message.
        references.insert(pdu.reference);
    }
    // Joining the decoded parts in output order must give back the whole original text, so the
    // parts are printed in sequence.
    EXPECT_EQ(joined, longText);
    EXPECT_EQ(references.size(), 1);
}

// Fifty rows with a CSV header, sent over three modems. Each row must be printed once with the
// success status, and each modem must carry at least one row.
TEST_F(CliFixture, RunSendsAFiftyRowListOverThreeModemsEveryRowOnce) {
    const QStringList paths = startRegisteredModems(
        {QStringLiteral("generic"), QStringLiteral("quirky"), QStringLiteral("textonly")});
    QByteArray list = "number,message\n";
    QSet<QString> numbers;
    for (int i = 0; i < 50; ++i) {
        // The numbers run from +447910000000 to +447910000049. Their last two digits equal i,
        // which the check on received messages uses to rebuild each expected text.
        const QString number = QStringLiteral("+4479%1").arg(10000000 + i);
        numbers.insert(number);
        // Each message holds an unquoted comma ("Hello 3, your code is 21"), and the received text
        // is expected whole, so everything after the first comma of a row belongs to the message.
        list +=
            QStringLiteral("%1,Hello %2, your code is %3\n").arg(number).arg(i).arg(i * 7).toUtf8();
    }
    const QString listFile = writeTempFile(QStringLiteral("list.csv"), list);
    const Result result =
        runCli(QStringList{QStringLiteral("run"), QStringLiteral("--list"), listFile,
                           QStringLiteral("--mode"), QStringLiteral("text"),
                           QStringLiteral("--json"), QStringLiteral("--save-sent-items")} +
               portArguments(paths));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The header line is no number and is left out, with a note.
    EXPECT_TRUE(result.err.contains(QStringLiteral("\"number\" left out")));

    const QStringList lines = result.outLines();
    ASSERT_EQ(lines.size(), 50);
    QSet<QString> printed;
    QSet<QString> portsUsed;
    for (const QString& line : lines) {
        const QJsonObject row = jsonOf(line);
        printed.insert(row.value(QStringLiteral("number")).toString());
        portsUsed.insert(row.value(QStringLiteral("port")).toString());
        EXPECT_EQ(row.value(QStringLiteral("status")).toString(), Sent) << line.toStdString();
        EXPECT_TRUE(
            row.value(QStringLiteral("message")).toString().startsWith(QStringLiteral("Hello ")));
    }
    EXPECT_EQ(printed, numbers);
    // The set of ports printed must equal the set of all three paths, so no modem was left idle.
    EXPECT_EQ(portsUsed, QSet<QString>(paths.begin(), paths.end()));

    // What the recipients got: every number once, with its own message.
    const QList<SubmittedMessage> received = allMessages();
    ASSERT_EQ(received.size(), 50);
    QSet<QString> reached;
    for (const SubmittedMessage& message : received) {
        reached.insert(message.number);
        const int i = message.number.right(2).toInt();
        EXPECT_EQ(message.text, QStringLiteral("Hello %1, your code is %2").arg(i).arg(i * 7));
    }
    EXPECT_EQ(reached, numbers);
    // --save-sent-items must leave SentItem.TULM in the data folder with one line per sent row.
    const QByteArray sentItems =
        TestSupport::readFile(dataFolder() + QStringLiteral("/SentItem.TULM"));
    EXPECT_EQ(sentItems.count('\n'), 50);
}

// Interrupts a run with SIGINT partway through. The program must still print all 50 rows in list
// order, each marked either sent or stopped, followed by a summary line, and exit 1.
TEST_F(CliFixture, CtrlCStopsARunAndEveryRowIsStillPrinted) {
    const QStringList paths =
        startRegisteredModems({QStringLiteral("generic"), QStringLiteral("generic")});
    QByteArray list;
    for (int i = 0; i < 50; ++i)
        list += QStringLiteral("+4479%1\n").arg(20000000 + i).toUtf8();
    const QString listFile = writeTempFile(QStringLiteral("list.txt"), list);
    // Slower waits, so that most of the list is still waiting when Ctrl-C comes.
    const std::unique_ptr<QProcess> process =
        startCli(QStringList{QStringLiteral("run"), QStringLiteral("--list"), listFile,
                             QStringLiteral("--message"), QStringLiteral("Stop test")} +
                     portArguments(paths),
                 0.2);
    // Waits until the modems have taken at least two messages, so that the interrupt arrives
    // during sending. ASSERT keeps the test from signalling a process that never got that far.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return allMessages().size() >= 2; },
                                       std::chrono::seconds(60)));
    ::kill(pid_t(process->processId()), SIGINT);
    const Result result = finish(*process);

    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    const QStringList lines = result.outLines();
    ASSERT_EQ(lines.size(), 51) << result.out.toStdString(); // the rows and the summary
    int sent = 0;
    int stopped = 0;
    for (qsizetype i = 0; i < 50; ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 4);
        // Row i must still hold the i-th number of the list, whether it was sent or stopped.
        EXPECT_EQ(fields.at(0), QStringLiteral("+4479%1").arg(20000000 + i));
        sent += fields.at(2) == Sent;
        stopped += fields.at(2) == QStringLiteral("Stopped.");
    }
    EXPECT_EQ(sent + stopped, 50);
    EXPECT_GE(sent, 2);
    EXPECT_GT(stopped, 0);
    // Ties the printed statuses to the modems: no row may claim to be sent without a modem
    // accepting it, and no accepted message may be missing from the output.
    EXPECT_EQ(sent, allMessages().size());
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("50 rows: %1 sent").arg(sent)));
}

// Every case must exit 2 and name the problem on standard error. The port path does not exist, so
// each of these errors must be found before any device is opened.
TEST_F(CliFixture, BadArgumentsSayWhatIsWrongAndExitTwo) {
    const QString list = writeTempFile(QStringLiteral("numbers.txt"), "+15550100\n");
    // The file's contents are irrelevant; its .doc extension is not among the list formats run
    // accepts.
    const QString document = writeTempFile(QStringLiteral("numbers.doc"), "PK");
    const QString port = QStringLiteral("/nonexistent/port");
    struct Case {
        QStringList args;
        QString says;
    };
    // The cases cover characters that need --unicode, a text of 1601 characters against the 1600
    // limit, a --pause-every value outside the allowed set, and --pause-every given without
    // --pause-for.
    const Case cases[] = {
        {{}, QStringLiteral("Usage: parvel-cli COMMAND")},
        {{QStringLiteral("launch")}, QStringLiteral("unknown command \"launch\"")},
        {{QStringLiteral("scan"), QStringLiteral("--bogus")}, QStringLiteral("Unknown option")},
        {{QStringLiteral("pdu"), QStringLiteral("--to"), QStringLiteral("12a4"),
          QStringLiteral("--text"), QStringLiteral("hi")},
         QStringLiteral("--to \"12a4\" is not a phone number")},
        {{QStringLiteral("pdu"), QStringLiteral("--to"), QStringLiteral("1234"),
          QStringLiteral("--text"), QStringLiteral("Ωmega ☺")},
         QStringLiteral("add --unicode")},
        {{QStringLiteral("pdu"), QStringLiteral("--to"), QStringLiteral("1234"),
          QStringLiteral("--text"), QString(1601, QLatin1Char('a'))},
         QStringLiteral("at most 1600")},
        {{QStringLiteral("send"), QStringLiteral("--port"), port, QStringLiteral("--to"),
          QStringLiteral("1234"), QStringLiteral("--text"), QStringLiteral("hi"),
          QStringLiteral("--mode"), QStringLiteral("fax")},
         QStringLiteral("--mode must be pdu or text")},
        {{QStringLiteral("send"), QStringLiteral("--port"), port, QStringLiteral("--to"),
          QStringLiteral("1234")},
         QStringLiteral("give either --text or --text-file")},
        {{QStringLiteral("run"), QStringLiteral("--list"), list, QStringLiteral("--message"),
          QStringLiteral("hi")},
         QStringLiteral("give at least one --port")},
        {{QStringLiteral("run"), QStringLiteral("--port"), port, QStringLiteral("--list"), list},
         QStringLiteral("--message is missing")},
        {{QStringLiteral("run"), QStringLiteral("--port"), port, QStringLiteral("--list"), document,
          QStringLiteral("--message"), QStringLiteral("hi")},
         QStringLiteral(".txt, .csv, .rtf or .xlsx")},
        {{QStringLiteral("run"), QStringLiteral("--port"), port, QStringLiteral("--list"), list,
          QStringLiteral("--message"), QStringLiteral("hi"), QStringLiteral("--pause-every"),
          QStringLiteral("7"), QStringLiteral("--pause-for"), QStringLiteral("2 Minutes")},
         QStringLiteral("--pause-every must be one of")},
        {{QStringLiteral("run"), QStringLiteral("--port"), port, QStringLiteral("--list"), list,
          QStringLiteral("--message"), QStringLiteral("hi"), QStringLiteral("--pause-every"),
          QStringLiteral("5")},
         QStringLiteral("--pause-every and --pause-for go together")},
    };
    for (const Case& c : cases) {
        const Result result = runCli(c.args);
        // Trimmed to 80 characters, because one case carries a 1601-character argument.
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).left(80).toStdString());
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(c.says)) << result.err.toStdString();
    }
    // Each command's help names its arguments and succeeds.
    for (const QString& command :
         {QStringLiteral("scan"), QStringLiteral("send"), QStringLiteral("run"),
          QStringLiteral("pdu"), QStringLiteral("sheets")}) {
        // Help for each command goes to standard output, exits 0, and starts with that command's
        // usage line.
        const Result help = runCli({command, QStringLiteral("--help")});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: parvel-cli ") + command));
    }
}
