/*
 * Runs the exclusion subcommands of parvel-cli, and run with --exclude, against the fixture's data
 * folder. It checks exit codes, exact output lines, fragments of standard error, and the files
 * left under Exclusion/ and in AppExclusion.TULM. The first test is a script whose steps share one
 * data folder, so each step sees the files that earlier steps left and their order matters. The
 * second test creates and applies an opt-out list, then runs the same list with and without
 * --exclude.
 */
#include "CliFixture.h"

#include "support/TestSupport.h"

#include <QFileInfo>
#include <QSet>

namespace {

// The banner an exported list must start with: a rule of 76 '=' characters, a blank line, the
// tab-framed title, another blank line, and the rule again.
QByteArray exportHeader() {
    const QByteArray rule(76, '=');
    return rule + "\n\n\t\t\t[ Parvel - Exclusion Number List ]\t\t\t\n\n" + rule + "\n";
}

} // namespace

// Every subcommand as a process, step after step on one data folder: exit status, output and
// the files it leaves.
TEST_F(CliFixture, ExclusionCommandsKeepTheListsAsTheWizardDoes) {
    // "0611 111" and "0611111" become the same number once spaces are dropped, "+44 20-7946"
    // becomes +44207946, and "not one" is discarded. That is why the list is created with 2
    // numbers, stored in order of first appearance.
    const QString numbers =
        writeTempFile("numbers.txt", "0611 111\n+44 20-7946\nnot one\n0611111\n");
    // Carriage-return line ends and no digits at all; creating a list from this file must fail and
    // leave the index unchanged.
    const QString commas = writeTempFile("nocomma.csv", "Name\rAddress\r");
    const QString out = writeTempFile("out", "");
    const QString folder = dataFolder();
    const auto file = [&](const QString& relative) {
        return TestSupport::readFile(folder + "/" + relative);
    };
    // An empty err is contained in any string, so it checks nothing. Exit 1 marks a refusal with
    // the wizard's own message, and exit 2 a usage error.
    struct Step {
        QStringList args;
        int exitCode;
        QStringList out;
        QString err; // part of standard error, when it matters
        std::function<void()> files = nullptr;
    };
    // The step that adds to Team must still write the valid numbers when one is rejected: 0700 is
    // stored once despite appearing twice, "070-0 1" becomes 07001, and only 44+1 is refused.
    const Step steps[] = {
        {{"exclusion", "create", "Staff", "--from", numbers},
         0,
         {},
         "created with 2 numbers",
         [&] {
             EXPECT_EQ(file("Exclusion/ExListIndex.TULM"), "Staff\n");
             EXPECT_EQ(file("Exclusion/Staff.TULM"), "0611111\n+44207946\n");
         }},
        {{"exclusion", "create", "Staff", "--from", numbers},
         1,
         {},
         "Entered exclusion list name already exists."},
        {{"exclusion", "create", "ExListIndex", "--from", numbers},
         1,
         {},
         "Please enter the another name."},
        {{"exclusion", "create", "../x", "--from", numbers},
         1,
         {},
         "Please enter a valid name.",
         [&] { EXPECT_FALSE(QFileInfo::exists(folder + "/x.TULM")); }},
        {{"exclusion", "create", "a:b", "--from", numbers}, 1, {}, "Please enter a valid name."},
        {{"exclusion", "create", "Empty", "--from", commas},
         1,
         {},
         "Either file is corrupted or selected file contains invalid characters.",
         [&] { EXPECT_EQ(file("Exclusion/ExListIndex.TULM"), "Staff\n"); }},
        {{"exclusion", "create", "Team", "--from", folder + "/missing.txt"}, 2, {}, "cannot read"},
        {{"exclusion", "create", "Team"}, 2, {}, "--from FILE is required"},
        {{"exclusion", "create", "Team", "--from", numbers}, 0, {}, ""},
        {{"exclusion", "add", "Team", "0700", "44+1", "0700", "070-0 1"},
         1,
         {},
         "Please enter a valid phone number.",
         [&] { EXPECT_EQ(file("Exclusion/Team.TULM"), "0611111\n+44207946\n0700\n07001\n"); }},
        {{"exclusion", "add", "Nobody", "0700"}, 2, {}, "no exclusion list is named \"Nobody\""},
        {{"exclusion", "remove", "Team", "0611111", "07001"},
         0,
         {},
         "",
         [&] { EXPECT_EQ(file("Exclusion/Team.TULM"), "+44207946\n0700\n"); }},
        {{"exclusion", "remove", "Team", "0999"}, 2, {}, "\"0999\" is not in the list"},
        {{"exclusion", "list"}, 0, {"Staff\tavailable", "Team\tavailable"}, ""},
        // Applied in the order of the lists.
        {{"exclusion", "apply", "Team", "Staff"},
         0,
         {},
         "",
         [&] { EXPECT_EQ(file("AppExclusion.TULM"), "Staff\nTeam\n"); }},
        {{"exclusion", "apply", "Team"}, 0, {}, "Selected list is already in use."},
        {{"exclusion", "list"}, 0, {"Staff\tapplied", "Team\tapplied"}, ""},
        {{"exclusion", "show", "Team"}, 0, {"+44207946", "0700"}, ""},
        {{"exclusion", "export", "Team", "--out", out},
         0,
         {out + ".txt"},
         "",
         [&] {
             // Export writes to the --out path with ".txt" added, and prints that full path as its
             // only output line.
             EXPECT_EQ(TestSupport::readFile(out + ".txt"), exportHeader() + "+44207946\n0700\n");
         }},
        {{"exclusion", "unapply", "Staff"},
         0,
         {},
         "",
         [&] { EXPECT_EQ(file("AppExclusion.TULM"), "Team\n"); }},
        {{"exclusion", "unapply", "Staff"}, 2, {}, "\"Staff\" is not applied"},
        // Deleting an applied list takes it out of both index files with its numbers.
        {{"exclusion", "delete", "Team"},
         0,
         {},
         "",
         [&] {
             EXPECT_EQ(file("Exclusion/ExListIndex.TULM"), "Staff\n");
             EXPECT_EQ(file("AppExclusion.TULM"), "");
             EXPECT_FALSE(QFileInfo::exists(folder + "/Exclusion/Team.TULM"));
         }},
        {{"exclusion", "frobnicate"}, 2, {}, "unknown command"},
        {{"exclusion", "show"}, 2, {}, "wrong number of arguments"},
    };
    // Each step runs as its own process. Its trace shows the arguments and standard error, and its
    // optional check reads the files the step left behind.
    for (const Step& step : steps) {
        const Result result = runCli(step.args);
        SCOPED_TRACE(step.args.join(' ').toStdString() + "\n" + result.err.toStdString());
        EXPECT_EQ(result.exitCode, step.exitCode);
        EXPECT_EQ(result.outLines(), step.out);
        EXPECT_TRUE(result.err.contains(step.err));
        if (step.files)
            step.files();
    }

    // The commands are in the help the completion and the manual page read.
    const Result help = runCli({"exclusion", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    // The help must list each subcommand on its own line, indented by two spaces and followed by a
    // space.
    for (const char* command :
         {"list", "show", "create", "add", "remove", "apply", "unapply", "delete", "export"})
        EXPECT_TRUE(help.out.contains(QString("\n  %1 ").arg(command))) << command;
    EXPECT_TRUE(runCli({"--help"}).out.contains("\n  exclusion "));
}

// The opt-out list holds numbers 2 and 4 of the five. With --exclude only 1, 3 and 5 are reached.
TEST_F(CliFixture, RunWithExcludeLeavesTheAppliedListsOut) {
    const QStringList paths = startRegisteredModems({"generic"});
    const QString optOut = writeTempFile("optout.txt", "+447900000002\n+447900000004\n");
    ASSERT_EQ(runCli({"exclusion", "create", "Opt-out", "--from", optOut}).exitCode, 0);
    ASSERT_EQ(runCli({"exclusion", "apply", "Opt-out"}).exitCode, 0);
    QByteArray list;
    for (int i = 1; i <= 5; ++i)
        list += QString("+44790000000%1\n").arg(i).toUtf8();
    const QString listFile = writeTempFile("list.txt", list);
    const QStringList run =
        QStringList{"run", "--list", listFile, "--message", "Hi"} + portArguments(paths);

    const Result excluded = runCli(run + QStringList{"--exclude"});
    ASSERT_EQ(excluded.exitCode, 0) << excluded.err.toStdString();
    QSet<QString> reached;
    for (const SubmittedMessage& message : allMessages())
        reached.insert(message.number);
    EXPECT_EQ(reached, (QSet<QString>{"+447900000001", "+447900000003", "+447900000005"}));

    // Without --exclude the lists are not applied.
    ASSERT_EQ(runCli(run).exitCode, 0);
    // The modem keeps the first run's 3 messages, so the second run, without --exclude, adds all 5
    // for a total of 8.
    EXPECT_EQ(allMessages().size(), 8);
}
