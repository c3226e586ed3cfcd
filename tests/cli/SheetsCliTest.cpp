/*
 * Drives the command-line program as a process against workbook fixtures to check the sheets
 * command and the workbook side of run. Each test writes a fixture into the temporary folder with
 * writeTempFile, runs the program through runCli, and reads the exit code, standard output lines
 * and standard error from the returned Result. Broken workbooks are made here by flipping bytes
 * inside a real one. That keeps a readable package with unreadable contents apart from a file that
 * is no package at all. The sending test starts virtual modems first, passes their ports, and then
 * reads back what every modem took.
 */
#include "CliFixture.h"

#include "support/TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Standard error for a workbook that cannot be read (exit code 1) must hold this sentence besides
// the specific reason; the error test checks it only for those cases.
const QString Corrupted =
    QStringLiteral("Either file is corrupted or selected file contains invalid characters.");

// Reads a committed workbook from the fixtures folder whose path the build passes in as
// PARVEL_TEST_FIXTURES.
QByteArray fixture(const QString& name) {
    return TestSupport::readFile(QStringLiteral(PARVEL_TEST_FIXTURES "/xlsx/") + name);
}

// A real workbook with bytes of its packed shared strings overwritten, as a broken download or
// a bad disk leaves it.
QByteArray damaged(QByteArray workbook) {
    // The first occurrence of the part's name is taken as the start of its entry in the package,
    // and the offsets below count from there.
    const qsizetype part = workbook.indexOf("xl/sharedStrings.xml"); // its local header
    // XORs the 32 bytes from 40 to 71 past that point with a fixed value, so the file still opens
    // as a zip package yet its shared strings no longer read back; the tests expect this reported
    // as damaged, not as not a zip package.
    for (qsizetype i = part + 40; i < part + 72; ++i)
        workbook[i] = char(workbook[i] ^ 0x5a);
    return workbook;
}

} // namespace

// Listing prints one tab-separated line per sheet, position then name. --sheet takes either a name
// or a 1-based position, so "Team 10" and "10" both pick the tenth sheet and give the same
// columns. Column letters run past Z, so the thirtieth column is labelled AD.
TEST_F(CliFixture, SheetsListsTheSheetsInOrderAndTheColumnsOfOne) {
    const QString twelve = writeTempFile("twelve.xlsx", fixture("twelve-sheets-libreoffice.xlsx"));
    const Result sheets = runCli({"sheets", twelve});
    ASSERT_EQ(sheets.exitCode, 0) << sheets.err.toStdString();
    const QStringList lines = sheets.outLines();
    // Index 9 holding Team 10 shows the order is the workbook's own, not alphabetical, where Team
    // 10 would follow Team 1.
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], "1\tTeam 1");
    EXPECT_EQ(lines[9], "10\tTeam 10");

    for (const QString& chosen : {QStringLiteral("Team 10"), QStringLiteral("10")}) {
        const Result columns = runCli({"sheets", twelve, "--sheet", chosen});
        EXPECT_EQ(columns.exitCode, 0);
        EXPECT_EQ(columns.outLines(), (QStringList{"A\tNumber", "B\tMessage"}));
    }
    const QString wide = writeTempFile("wide.xlsx", fixture("wide-30-columns-openpyxl.xlsx"));
    const QStringList wideColumns = runCli({"sheets", wide, "--sheet", "Wide"}).outLines();
    ASSERT_EQ(wideColumns.size(), 30);
    EXPECT_EQ(wideColumns[2], "C\tUntitled Column 3");
    EXPECT_EQ(wideColumns[29], "AD\tCol30");
}

// A workbook that cannot be read ends with 1 and the reason; a sheet or column the workbook
// lacks is a bad argument (2).
TEST_F(CliFixture, SheetsAndRunSayWhyAWorkbookOrItsSheetCannotBeUsed) {
    // Plain text under an .xlsx name is the not-a-zip case, while broken keeps its zip structure
    // and is the damaged case; both exit 1.
    const QString notZip = writeTempFile("notes.xlsx", "Number\n+447700900001\n");
    const QString broken =
        writeTempFile("broken.xlsx", damaged(fixture("contacts-libreoffice.xlsx")));
    const QString contacts = writeTempFile("contacts.xlsx", fixture("contacts-libreoffice.xlsx"));
    const QString text = writeTempFile("numbers.txt", "+447700900001\n");
    struct Case {
        QStringList args;
        int exitCode;
        QString says;
    };
    // A sheet name and a position fail the same way, and "0" is no sheet because positions start
    // at 1. A missing column title lists the sheet's real titles, and a column letter past the
    // last one (E on four columns) is refused too.
    const QList<Case> cases = {
        {{"sheets", notZip}, 1, "is not a zip package"},
        {{"sheets", broken}, 1, "is damaged"},
        {{"sheets", contacts, "--sheet", "Team 1"}, 2, "has no sheet \"Team 1\""},
        {{"sheets", contacts, "--sheet", "0"}, 2, "has no sheet \"0\""},
        {{"sheets"}, 2, "FILE.xlsx is missing"},
        {{"run", "--dry-run", "--list", notZip, "--number-column", "A", "--message", "hi"},
         1,
         "is not a zip package"},
        {{"run", "--dry-run", "--list", broken, "--number-column", "B", "--message", "hi"},
         1,
         "is damaged"},
        {{"run", "--dry-run", "--list", contacts, "--number-column", "Phone", "--message", "hi"},
         2,
         "has no column \"Phone\" (its columns: Name, Mobile, City, Amount)"},
        {{"run", "--dry-run", "--list", contacts, "--number-column", "E", "--message", "hi"},
         2,
         "has no column \"E\""},
        {{"run", "--dry-run", "--list", contacts, "--sheet", "Sheet2", "--number-column", "B",
          "--message", "hi"},
         2,
         "has no sheet \"Sheet2\""},
        {{"run", "--dry-run", "--list", contacts, "--message", "hi"},
         2,
         "give at least one --number-column"},
        {{"run", "--dry-run", "--list", text, "--number-column", "A", "--message", "hi"},
         2,
         "--number-column goes with an .xlsx list only"},
    };
    // Every case must leave standard output empty, whatever its exit code, so no partial listing
    // or preview is printed before the error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Result result = runCli(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_TRUE(result.err.contains(c.says)) << result.err.toStdString();
        if (c.exitCode == 1) {
            EXPECT_TRUE(result.err.contains(Corrupted));
        }
        EXPECT_TRUE(result.out.isEmpty());
    }
}

// Only the chosen sheet's named column is read: the three numbers expected are Team 7's, every
// modem message carries the fixed text, and the three output lines match the three rows sent.
TEST_F(CliFixture, RunSendsToTheNumbersOfTheChosenSheetAndColumn) {
    const QStringList paths = startRegisteredModems({"generic", "quirky"});
    const QString twelve = writeTempFile("twelve.xlsx", fixture("twelve-sheets-libreoffice.xlsx"));
    const Result result =
        runCli(QStringList{"run", "--list", twelve, "--sheet", "Team 7", "--number-column",
                           "Number", "--message", "Training moved to 6 pm", "--json"} +
               portArguments(paths));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.outLines().size(), 3);
    // Messages may go out through either modem, so numbers are gathered from all of them and
    // sorted before comparing.
    QStringList reached;
    for (const SubmittedMessage& message : allMessages()) {
        reached << message.number;
        EXPECT_EQ(message.text, "Training moved to 6 pm");
    }
    reached.sort();
    EXPECT_EQ(reached, (QStringList{"+447700907000", "+447700907001", "+447700907002"}));
}

// A preview needs no device: the rows a run would start from, in sheet order, two ticked
// columns giving two rows per sheet row; the title row is a value like any other with
// --no-header, and admission refuses it.
TEST_F(CliFixture, DryRunPrintsTheRowsOfAWorkbookListWithoutAnyDevice) {
    // No ports are given, so the preview must work without any modem.
    const QString wide = writeTempFile("wide.xlsx", fixture("wide-30-columns-libreoffice.xlsx"));
    const Result result =
        runCli({"run", "--dry-run", "--list", wide, "--number-column", "A", "--number-column", "AB",
                "--no-header", "--message", "Hello", "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    QStringList numbers;
    for (const QString& line : result.outLines()) {
        // Each output line is one JSON object; port and status stay empty because nothing is sent.
        const QJsonObject row = QJsonDocument::fromJson(line.toUtf8()).object();
        numbers << row.value("number").toString();
        EXPECT_EQ(row.value("message").toString(), "Hello");
        EXPECT_EQ(row.value("port").toString(), "");
        EXPECT_EQ(row.value("status").toString(), "");
    }
    // Col1 and Col28 (titles) and "far right" are no numbers; rows 12 to 14 do not exist.
    QStringList expected;
    // Rows 2 to 11 give 447700900002 to 447700900011, arg padding the row to two digits with
    // zeros; for example, row 7 yields 447700900007.
    for (int row = 2; row <= 11; ++row)
        expected << QStringLiteral("4477009000%1").arg(row, 2, 10, QLatin1Char('0'));
    // The last expected number; EXPECT_EQ on the lists checks order as well as content.
    expected << "447700900015";
    EXPECT_EQ(numbers, expected);
    // The dry-run notice goes to standard error, keeping standard output to the JSON rows alone.
    EXPECT_TRUE(result.err.contains("nothing sent (dry run)"));
}
