/*
 * Runs the parvel-cli binary against simulated modems and checks that its status reports and list
 * exports match what the GUI code writes. A report run sends eight messages through one modem
 * whose network refuses messages and one that sends them. The rows are rebuilt from the JSON lines
 * the CLI prints, and SendingStatusExport writes the same rows to a second file for comparison.
 * Other tests check a filter that keeps no rows, refused report options (exit code 2), and the
 * export command in spreadsheet and text form.
 */
#include "CliFixture.h"

#include "exports/Status_Export_Option.h"
#include "sending/SendingStatusExport.h"
#include "support/OpenpyxlReadBack.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A row with this status counts as sent; any other status counts as failed.
const QString Sent = "Message sent successfully.";

class CliReportTest : public CliFixture {
protected:
    // A run over a modem whose network refuses every message and one that sends; the rows as
    // the run printed them.
    QList<SendingRow> runWithReport(const QString& report, const QString& filter,
                                    int expectedExit = 1) {
        // The modems are started on the first call and reused by the later cases of the loop.
        if (m_paths.isEmpty())
            m_paths = startRegisteredModems({"failing", "generic"});
        QByteArray list;
        // The numbers run from +447930000000 to +447930000007. Each message contains <, >, & and
        // quotes, so the HTML and spreadsheet writers have characters to escape.
        for (int i = 0; i < 8; ++i)
            list += QStringLiteral("+4479%1,Notice <%2> & \"more\"\n")
                        .arg(30000000 + i)
                        .arg(i)
                        .toUtf8();
        const QString listFile = writeTempFile("list.csv", list);
        // The expected exit code defaults to 1, because some messages fail on the refusing modem.
        QStringList args = QStringList{"run",      "--list", listFile,          "--json",
                                       "--report", report,   "--report-filter", filter} +
                           portArguments(m_paths);
        const Result result = runCli(args);
        EXPECT_EQ(result.exitCode, expectedExit) << result.err.toStdString();
        QList<SendingRow> rows;
        for (const QString& line : result.outLines()) {
            const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
            SendingRow row;
            row.Number = object.value("number").toString();
            row.Message = object.value("message").toString();
            row.UsePort = object.value("port").toString();
            row.Status = object.value("status").toString();
            // CurrentStatus is not read from the output; it is filled as "Done (port)" from the
            // printed port.
            row.CurrentStatus = QStringLiteral("Done (%1)").arg(row.UsePort);
            rows << row;
        }
        // Standard error is kept so the caller can check the "report written" message.
        m_lastErr = result.err;
        return rows;
    }

    QStringList m_paths;
    QString m_lastErr;
};

TEST_F(CliReportTest, TheReportIsWhatTheSendingWindowWritesInEachFormat) {
    const struct {
        const char* file;
        const char* filter;
        Status_Export_Option::Filter choice;
        RecordExport::Format format;
    } cases[] = {
        {"all.txt", "all", Status_Export_Option::All, RecordExport::Format::Text},
        {"sent.HTML", "sent", Status_Export_Option::Sent, RecordExport::Format::Html},
        {"unsent.xlsx", "unsent", Status_Export_Option::NotSent, RecordExport::Format::Spreadsheet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each report file already exists with other content, so the run must overwrite it.
        const QString report = writeTempFile(c.file, "an older report");
        const QList<SendingRow> rows = runWithReport(report, c.filter);
        ASSERT_EQ(rows.size(), 8);
        int failed = 0;
        for (const SendingRow& row : rows)
            failed += row.Status != Sent;
        // The run must produce both outcomes, at least one failure and at least one success, so
        // each filter has rows to keep and rows to drop.
        EXPECT_GT(failed, 0);
        EXPECT_LT(failed, 8);
        EXPECT_TRUE(m_lastErr.contains("status report written to " + report));

        const QString window = writeTempFile(QString("window-") + c.file, "");
        ASSERT_TRUE(SendingStatusExport::writeReport(window, c.format, c.choice, rows));
        // Text and HTML reports must match the window's files byte for byte. Spreadsheets are
        // compared by cell values instead.
        if (c.format != RecordExport::Format::Spreadsheet) {
            EXPECT_EQ(TestSupport::readFile(report), TestSupport::readFile(window));
            continue;
        }
        const OpenpyxlSheet sheet = OpenpyxlSheet::read(report);
        ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
        EXPECT_EQ(sheet.values(), OpenpyxlSheet::read(window).values());
        // The sheet has a header row plus one row per failed message, e.g. 3 failures give 4 rows.
        // Column 3 of the first data row holds the modem's error.
        ASSERT_EQ(sheet.values().size(), failed + 1);
        EXPECT_TRUE(sheet.values().at(1).at(3).contains("+CMS ERROR: 38"))
            << sheet.values().at(1).at(3).toStdString();
    }
}

TEST_F(CliReportTest, AFilterNoRowPassesWritesNothingAndBadReportOptionsAreRefused) {
    startRegisteredModems({"generic"});
    const QString list = writeTempFile("numbers.txt", "+447900000001\n+447900000002\n");
    const QString report = writeTempFile("unsent.txt", "");
    // The file is removed, so the check below can tell that nothing was written.
    QFile::remove(report);
    const Result result = runCli(QStringList{"run", "--list", list, "--message", "hi", "--report",
                                             report, "--report-filter", "unsent"} +
                                 portArguments({modemPath(0)}));
    // Both messages send on the generic modem, so the unsent filter keeps no rows. The run exits
    // with 0 and prints a notice instead of writing a file.
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("There is no item for selected Export Option."));
    EXPECT_FALSE(QFile::exists(report));

    // Each case adds report options to this base command. The run must exit with code 2 and name
    // the problem in its error text.
    const QStringList base =
        QStringList{"run", "--port", "/nonexistent/port", "--list", list, "--message", "hi"};
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--report", "status.csv"}, "must end in .txt, .html or .xlsx"},
        {{"--report", "/no/such/folder/status.txt"}, "does not exist"},
        {{"--report-filter", "sent"}, "--report-filter goes with --report"},
        {{"--report", "status.txt", "--report-filter", "failed"}, "all, sent or unsent"},
    };
    for (const auto& c : cases) {
        const Result bad = runCli(base + c.args);
        EXPECT_EQ(bad.exitCode, 2);
        EXPECT_TRUE(bad.err.contains(c.says)) << bad.err.toStdString();
    }
}

TEST_F(CliFixture, ExportWritesTheListAsTheMainWindowsExportDoes) {
    // Arabic text, an emoji and a quoted field containing a comma exercise Unicode and CSV quoting
    // on the way into the sheet.
    const QString list = writeTempFile(
        "list.csv",
        QString::fromUtf8("+447700900123,مرحبا 👍\n+447700900124,\"Line one, and more\"\n")
            .toUtf8());
    // The uppercase .XLSX suffix still selects the spreadsheet format, and the older content is
    // replaced.
    const QString sheet = writeTempFile("contacts.XLSX", "an older export");
    const Result spreadsheet = runCli({"export", "--list", list, "--unicode", "--out", sheet});
    ASSERT_EQ(spreadsheet.exitCode, 0) << spreadsheet.err.toStdString();
    const OpenpyxlSheet read = OpenpyxlSheet::read(sheet);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    EXPECT_EQ(read.values(), (QList<QStringList>{{"Number", "Message"},
                                                 {"+447700900123", QString::fromUtf8("مرحبا 👍")},
                                                 {"+447700900124", "Line one, and more"}}));

    const QString numbers = writeTempFile("numbers.txt", "+447700900125\n");
    // With no suffix, the text export writes to this name plus .txt.
    const QString text = writeTempFile("contacts", "");
    const Result plain = runCli({"export", "--list", numbers, "--message", "Hi", "--out", text});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    // The text export frames a title between two lines of 76 equals signs, then writes each number
    // and its message on lines of their own.
    const QByteArray separator(76, '=');
    EXPECT_EQ(TestSupport::readFile(text + ".txt"),
              separator + "\n\n\t\t\t[ Parvel - Contact List ]\t\t\t\n\n" + separator +
                  "\n+447700900125\nHi\n");

    // An output folder that does not exist is refused with exit code 2.
    const Result bad = runCli(
        {"export", "--list", numbers, "--message", "Hi", "--out", "/no/such/folder/list.txt"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(bad.err.contains("does not exist")) << bad.err.toStdString();
}

} // namespace
