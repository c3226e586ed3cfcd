#include "CliFixture.h"

#include "spreadsheets/SpreadsheetWriter.h"

namespace {

// Every message the modems took, as "number: text".
QStringList textsOf(const QList<SubmittedMessage>& messages) {
    QStringList texts;
    for (const SubmittedMessage& message : messages)
        texts << message.number + ": " + message.text;
    texts.sort();
    return texts;
}

} // namespace

// The two ways a sheet gives each number its own message, sent through virtual modems: what
// every recipient's phone shows is read back from the modems.
TEST_F(CliFixture, RunSendsEachNumberTheMessageItsRowGives) {
    const QString book = writeTempFile("people.xlsx", QByteArray());
    ASSERT_TRUE(SpreadsheetWriter::WriteWorkbook(
        book, {{"Name", "Mobile", "Amount", "Home", "Note"},
               {"Anna", "+447700900101", "12.50", "+447700900201", "Your order is ready."},
               {"Ben", "+447700900102", "7", "", " Call us back "}}));
    const QStringList paths = startRegisteredModems({"realphone", "quirky"});
    struct Case {
        QStringList args;
        QStringList received; // "number: text"
    };
    const QList<Case> cases = {
        {{"--number-column", "Mobile", "--message-column", "E"},
         {"+447700900101: Your order is ready.", "+447700900102:  Call us back "}},
        {{"--number-column", "B", "--number-column", "Home", "--template",
          "Dear <COL-1>, please pay <COL-3> (<COL-11>)"},
         {"+447700900101: Dear Anna, please pay 12.50 (<COL-11>)",
          "+447700900102: Dear Ben, please pay 7 (<COL-11>)",
          "+447700900201: Dear Anna, please pay 12.50 (<COL-11>)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const QStringList before = textsOf(allMessages());
        const Result result =
            runCli(QStringList{"run", "--list", book} + c.args + portArguments(paths));
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        // A line per row and the summary.
        EXPECT_EQ(result.outLines().size(), c.received.size() + 1);
        QStringList now = textsOf(allMessages());
        for (const QString& earlier : before)
            now.removeOne(earlier);
        EXPECT_EQ(now, c.received);
    }
}

// Where the messages come from is said once: --message, --message-column and --template
// exclude each other, the sheet options go with a workbook only, and the wizard's own checks
// end the command with its message.
TEST_F(CliFixture, RunRefusesSheetMessageOptionsThatDoNotFit) {
    const QString book = writeTempFile("people.xlsx", QByteArray());
    ASSERT_TRUE(SpreadsheetWriter::WriteWorkbook(book, {{"Name", "Mobile"}, {"Anna", "0611"}}));
    const QString text = writeTempFile("numbers.txt", "+447700900001\n");
    const QString exclusive = "--message, --message-column and --template exclude each other";
    struct Case {
        QStringList args;
        QString says;
    };
    const QList<Case> cases = {
        {{"--list", book, "--number-column", "B", "--message", "hi", "--template", "x"}, exclusive},
        {{"--list", book, "--number-column", "B", "--message", "hi", "--message-column", "A"},
         exclusive},
        {{"--list", book, "--number-column", "B", "--message-column", "A", "--template", "x"},
         exclusive},
        {{"--list", text, "--template", "x"}, "--template goes with an .xlsx list only"},
        {{"--list", text, "--message-column", "A"},
         "--message-column goes with an .xlsx list only"},
        {{"--list", book, "--number-column", "A", "--number-column", "B", "--message-column", "A"},
         "with --message-column give one --number-column"},
        {{"--list", book, "--number-column", "B", "--message-column", "Note"},
         "the sheet \"Sheet1\" has no column \"Note\" (its columns: Name, Mobile)"},
        {{"--list", book, "--number-column", "B", "--template", " \n "},
         "Please enter some text message."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Result result = runCli(QStringList{"run", "--dry-run"} + c.args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(c.says)) << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
}
