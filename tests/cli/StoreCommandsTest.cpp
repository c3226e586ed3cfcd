/*
 * Checks the templates and sent-items commands against the text stores in the fixture's data
 * folder, running the program as a process through runCli. The templates test builds its store
 * through the commands themselves. The sent-items test writes records straight into the store with
 * SentItemsFile::formatRecord and reads them back through the command. The last test pins the
 * shape of usage errors: exit code 2 and a message prefixed with the program and command name.
 */
#include "CliFixture.h"

#include "stores/SentItemsFile.h"

#include "support/TestSupport.h"

#include <QDir>

namespace {

class StoreCommandsTest : public CliFixture {
protected:
    // Path of the templates store that the commands write, inside the fixture's data folder.
    QString templatesFile() const { return dataFolder() + "/Templates.TULM"; }
};

TEST_F(StoreCommandsTest, TemplatesAreListedAddedAndImported) {
    // Surrounding spaces and line breaks are trimmed before storing. The second add, identical
    // after trimming, is therefore a duplicate and ends with 1, and text of only white space is
    // refused as empty.
    const Result added = runCli({"templates", "add", "  Sale ends today\nat 6 pm "});
    EXPECT_EQ(added.exitCode, 0) << added.err.toStdString();
    const Result again = runCli({"templates", "add", "Sale ends today\nat 6 pm"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("Entered template already exists.")) << again.err.toStdString();
    const Result empty = runCli({"templates", "add", " \n "});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_TRUE(empty.err.contains("Please type template message."));

    // Commas and line ends both separate templates, and CRLF counts like LF, so this file yields
    // three templates.
    const QString csv = writeTempFile("offers.csv", "Two for one,Free delivery\r\nOpen Sunday\n");
    const Result imported = runCli({"templates", "import", csv});
    EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.err.contains("3 templates added")) << imported.err.toStdString();
    // A file of empty lines gives no template and is reported like a corrupted file.
    const Result nothing = runCli({"templates", "import", writeTempFile("blank.txt", "\n\n")});
    EXPECT_EQ(nothing.exitCode, 1);
    EXPECT_TRUE(nothing.err.contains("Either file is corrupted"));

    // In the store, a line break inside a template is written as the marker |AP*|DX/ so each
    // template keeps to one line. The list command prints that break as a literal backslash-n
    // instead.
    EXPECT_EQ(TestSupport::readFile(templatesFile()),
              "Sale ends today|AP*|DX/at 6 pm\nTwo for one\nFree delivery\nOpen Sunday\n");
    const Result listed = runCli({"templates", "list"});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.outLines(), (QStringList{"Sale ends today\\nat 6 pm", "Two for one",
                                              "Free delivery", "Open Sunday"}));
}

TEST_F(StoreCommandsTest, SentItemsArePrintedThroughTheirFilter) {
    QDir().mkpath(dataFolder());
    QByteArray bytes;
    const SentItemList items = {
        {"+447700900001", "Your order\nhas shipped.", "05/03/2024", "Message sent successfully."},
        {"07700900002", "Reminder", "06/03/2024", "Error : +CMS ERROR: 500."},
    };
    // Records are made with the store's own formatter, so the test does not depend on the file's
    // layout.
    for (const SentItem& item : items)
        bytes += SentItemsFile::formatRecord(item);
    TestSupport::writeFile(dataFolder() + "/SentItem.TULM", bytes);

    const QString first =
        "05/03/2024\tMessage sent successfully.\t+447700900001\tYour order\\nhas shipped.";
    const QString second = "06/03/2024\tError : +CMS ERROR: 500.\t07700900002\tReminder";
    // Each item prints date, status, number and message separated by tabs, with line breaks
    // escaped as backslash-n. The sent filter keeps only the item with the success status, and
    // unsent keeps the other.
    EXPECT_EQ(runCli({"sent-items"}).outLines(), (QStringList{first, second}));
    EXPECT_EQ(runCli({"sent-items", "--filter", "sent"}).outLines(), QStringList{first});
    EXPECT_EQ(runCli({"sent-items", "--filter", "unsent"}).outLines(), QStringList{second});
}

TEST_F(StoreCommandsTest, BadArgumentsEndInOneLine) {
    const QList<QStringList> cases = {
        {"templates"},
        {"templates", "remove", "x"},
        {"templates", "add"},
        {"templates", "list", "extra"},
        {"sent-items", "--filter", "some"},
        {"sent-items", "extra"},
    };
    // Every usage error exits 2, and standard error must start with the program name and the
    // command that refused the arguments.
    for (const QStringList& args : cases) {
        const Result result = runCli(args);
        EXPECT_EQ(result.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(result.err.startsWith("parvel-cli " + args.first() + ": "))
            << result.err.toStdString();
    }
    // --help on either command exits 0 and prints its usage to standard output.
    for (const char* command : {"templates", "sent-items"}) {
        const Result help = runCli({command, "--help"});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: parvel-cli ") + command));
    }
}

} // namespace
