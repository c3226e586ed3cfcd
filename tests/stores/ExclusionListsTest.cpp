/*
 * Tests the store of named exclusion lists under a data folder. The store keeps one number file
 * per list in the exclusion folder, an index file naming every list, and an applied file naming
 * the lists in use. SetUp prepares the data files in a fresh temporary home, and the store is
 * built over that folder, so the helpers read exact bytes straight from disk. The tests cover
 * which names may become list names, what each operation leaves in the three kinds of file, how
 * reading handles untidy files, and that refused names or blocked writes leave every file byte for
 * byte as it was, compared through a recursive snapshot.
 */
#include "stores/ExclusionLists.h"

#include "support/BlockedWrites.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Members are built in declaration order, so m_home must come first: m_folder takes a path inside
// it, and m_lists is built over m_folder.
class ExclusionListsTest : public ::testing::Test {
protected:
    void SetUp() override { m_folder.ensureDataFiles(); }

    // Raw bytes, so comparisons also check the trailing newline after each entry.
    QByteArray index() const { return TestSupport::readFile(m_folder.exclusionIndexFile()); }
    QByteArray applied() const { return TestSupport::readFile(m_folder.appExclusionFile()); }
    // These helpers build the list file path by hand, as the name plus .TULM in the exclusion
    // folder, so the test checks the layout without going through the store.
    QByteArray listBytes(const QString& name) const {
        return TestSupport::readFile(m_folder.exclusionFolder() + "/" + name + ".TULM");
    }
    bool listExists(const QString& name) const {
        return QFileInfo::exists(m_folder.exclusionFolder() + "/" + name + ".TULM");
    }
    // Every file under the application folder with its bytes.
    QMap<QString, QByteArray> snapshot() const {
        QMap<QString, QByteArray> files;
        // QDir::Hidden takes in dot files such as a list named .hidden, and Subdirectories reaches
        // the exclusion folder. Keys are full paths, so QMap equality compares both the set of
        // files and each file's bytes.
        QDirIterator it(m_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(path, TestSupport::readFile(path));
        }
        return files;
    }

    QTemporaryDir m_home;
    DataFolder m_folder{m_home.filePath("parvel")};
    ExclusionLists m_lists{m_folder};
};

// The cases show that the reserved index name is refused only in its exact case, that an empty
// name is a valid file name but no list name, that any ".." sequence is refused, and that a
// leading dot alone is allowed.
TEST_F(ExclusionListsTest, ListNamesAreFileNamesAndNeverPaths) {
    struct Case {
        QString name;
        bool validFileName;
        bool listName;
    };
    const Case cases[] = {
        {"Staff", true, true},
        {"Team A - 2024 (old)", true, true},
        {"Ωμάδα 日本", true, true}, // characters above 255 are allowed
        {"ExListIndex", true, false},
        {"exlistindex", true, true},
        {"", true, false},
        {"a:b", false, false},
        {"../x", false, false},
        {"..", false, false},
        {"a..b", false, false},
        {".hidden", true, true},
        {"a/b", false, false},
        {"a\\b", false, false},
        {"what?", false, false},
        {"100%", false, false},
        {"a*", false, false},
        {"a|b", false, false},
        {"say \"x\"", false, false},
        {"<a>", false, false},
        {"tab\there", false, false},
        {QString("line") + QChar(10), false, false},
        {QString("del") + QChar(127), false, false},
        {"café", false, false}, // 233 lies in 128-255
        {QString("nbsp") + QChar(160), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExclusionLists::IsValidFileName(c.name), c.validFileName) << c.name.toStdString();
        EXPECT_EQ(ExclusionLists::isListName(c.name), c.listName) << c.name.toStdString();
        // listFile returns an empty path exactly when the name may not name a list, so a caller
        // can check the result without building a path itself.
        EXPECT_EQ(m_lists.listFile(c.name).isEmpty(), !c.listName) << c.name.toStdString();
    }
}

// Runs one store through create, apply, rewrite, rename, delete and ensure, checking file bytes
// after each step. Every file holds one entry per line, each ending in a newline.
TEST_F(ExclusionListsTest, FilesAfterEachOperation) {
    ASSERT_TRUE(m_lists.createList("Staff", {"+441234", "0622"}));
    EXPECT_EQ(listBytes("Staff"), "+441234\n0622\n");
    EXPECT_EQ(index(), "Staff\n");

    ASSERT_TRUE(m_lists.createList("Team", {"0700"}));
    EXPECT_EQ(index(), "Staff\nTeam\n");
    ASSERT_TRUE(m_lists.rewriteApplied({"Team", "Staff"}));
    EXPECT_EQ(applied(), "Team\nStaff\n");
    // appliedNumbers follows the applied file's order, not the index order: Team's 0700 comes
    // before Staff's two numbers.
    EXPECT_EQ(m_lists.appliedNumbers(), (QStringList{"0700", "+441234", "0622"}));

    ASSERT_TRUE(m_lists.writeNumbers("Staff", {"0622"}));
    EXPECT_EQ(listBytes("Staff"), "0622\n");

    // Renaming moves the number file and swaps the name in place in both files. Staff was first in
    // the index and second in the applied file, and Office takes those same places.
    ASSERT_TRUE(m_lists.renameList("Staff", "Office"));
    EXPECT_FALSE(listExists("Staff"));
    EXPECT_EQ(listBytes("Office"), "0622\n");
    EXPECT_EQ(index(), "Office\nTeam\n");
    EXPECT_EQ(applied(), "Team\nOffice\n");

    // Deleting removes the list's file and its name from the index and from the applied file.
    ASSERT_TRUE(m_lists.deleteLists({"Team"}));
    EXPECT_FALSE(listExists("Team"));
    EXPECT_EQ(index(), "Office\n");
    EXPECT_EQ(applied(), "Office\n");
    // A new list of a deleted list's name does not start out applied.
    ASSERT_TRUE(m_lists.createList("Team", {"0800"}));
    EXPECT_EQ(m_lists.appliedNumbers(), QStringList{"0622"});

    // ensureListFile creates an empty number file but does not add the name to the index.
    ASSERT_TRUE(m_lists.ensureListFile("Empty"));
    EXPECT_TRUE(listExists("Empty"));
    EXPECT_EQ(listBytes("Empty"), "");
    EXPECT_EQ(index(), "Office\nTeam\n"); // a number file alone is no list
}

// Whitespace, including a CR, is trimmed, and blank lines are dropped. A last line without a
// newline still counts. Names that are not list names, such as path-like ones, the reserved name
// and one with a colon, are dropped rather than failing the whole read.
TEST_F(ExclusionListsTest, ReadingTrimsDropsEmptyLinesAndNamesThatAreNoListNames) {
    TestSupport::writeFile(m_folder.exclusionIndexFile(),
                           "  Staff \r\n\n\t\nTeam\n../../etc/passwd\nExListIndex\na:b\nLast");
    TestSupport::writeFile(m_folder.appExclusionFile(), "Team\r\n/etc/shadow\n");
    TestSupport::writeFile(m_folder.exclusionFolder() + "/Team.TULM", " 0611 \r\n\n0622\n");
    EXPECT_EQ(m_lists.availableLists(), (QStringList{"Staff", "Team", "Last"}));
    EXPECT_EQ(m_lists.appliedLists(), QStringList{"Team"});
    EXPECT_EQ(m_lists.listNumbers("Team"), (QStringList{"0611", "0622"}));
    EXPECT_EQ(m_lists.appliedNumbers(), (QStringList{"0611", "0622"}));
    // A missing file and a path-like name both read as an empty list, with no error.
    EXPECT_TRUE(m_lists.listNumbers("Missing").isEmpty());
    EXPECT_TRUE(m_lists.listNumbers("../Templates").isEmpty());
}

// Each refused name is tried in every writing operation and on both sides of a rename. The
// snapshot must not change at all.
TEST_F(ExclusionListsTest, RefusedNamesTouchNoFile) {
    TestSupport::writeFile(m_folder.exclusionFolder() + "/Staff.TULM", "0611\n");
    TestSupport::writeFile(m_folder.exclusionIndexFile(), "Staff\n");
    const auto before = snapshot();
    for (const QString& name : {QString("../x"), QString("ExListIndex"), QString("a:b"),
                                QString("../../Templates"), QString()}) {
        EXPECT_FALSE(m_lists.createList(name, {"0611"})) << name.toStdString();
        EXPECT_FALSE(m_lists.writeNumbers(name, {"0611"})) << name.toStdString();
        EXPECT_FALSE(m_lists.ensureListFile(name)) << name.toStdString();
        EXPECT_FALSE(m_lists.renameList("Staff", name)) << name.toStdString();
        EXPECT_FALSE(m_lists.renameList(name, "Other")) << name.toStdString();
        EXPECT_FALSE(m_lists.deleteLists({name})) << name.toStdString();
    }
    EXPECT_EQ(snapshot(), before);
    // From the exclusion folder, ../x would land in the data folder as x.TULM.
    EXPECT_FALSE(QFileInfo::exists(m_folder.dataFolder() + "/x.TULM"));
}

// A rewrite that cannot be completed leaves every file as it was, also when the operation
// had already changed another file.
TEST_F(ExclusionListsTest, FailedWritesLeaveEveryFileAsItWas) {
    // Large enough that a rewrite of either index exceeds the file-size limit.
    QStringList many;
    // Each name such as "List number 000" is 15 characters plus a newline, 16 bytes, so 80 names
    // make 1280 bytes; the assertion below checks this against the limit.
    for (int i = 0; i < 80; ++i)
        many << QStringLiteral("List number %1").arg(i, 3, 10, QLatin1Char('0'));
    QByteArray bigIndex;
    for (const QString& name : many)
        bigIndex += name.toUtf8() + "\n";
    ASSERT_GT(bigIndex.size(), static_cast<qsizetype>(BlockedWrites::SizeLimit));

    // Each setup seeds the index and applied files and blocks one folder in one way. In the padded
    // cases the named file is over the size limit, so any rewrite of it fails.
    struct Setup {
        const char* what;
        QByteArray index;
        QByteArray applied;
        BlockedWrites::Way way;
        bool exclusionFolder; // which folder is blocked: "Exclusion" or the data folder
    };
    const Setup setups[] = {
        {"read-only Exclusion folder", "Staff\nTeam\n", "Staff\n",
         BlockedWrites::Way::ReadOnlyFolder, true},
        // The index can be written and the list moved; the applied file cannot: both go back.
        {"read-only data folder", "Staff\nTeam\n", "Staff\nTeam\n",
         BlockedWrites::Way::ReadOnlyFolder, false},
        {"file-size limit on the index", "Staff\nTeam\n" + bigIndex, "Staff\n",
         BlockedWrites::Way::FileSizeLimit, true},
        {"file-size limit on the applied file", "Staff\nTeam\n", "Team\nStaff\n" + bigIndex,
         BlockedWrites::Way::FileSizeLimit, true},
    };
    // Every operation would change at least one file. many + many gives 160 entries, so the
    // numbers and applied-name writes are large as well.
    const std::pair<const char*, std::function<bool()>> operations[] = {
        {"rename", [&] { return m_lists.renameList("Staff", "Office"); }},
        {"delete", [&] { return m_lists.deleteLists({"Staff"}); }},
        {"applied", [&] { return m_lists.rewriteApplied(many + many); }},
        {"numbers", [&] { return m_lists.writeNumbers("Team", many + many); }},
        {"create", [&] { return m_lists.createList("New", many + many); }},
    };
    int blockedRuns = 0;
    for (const Setup& setup : setups) {
        TestSupport::writeFile(m_folder.exclusionIndexFile(), setup.index);
        TestSupport::writeFile(m_folder.appExclusionFile(), setup.applied);
        TestSupport::writeFile(m_folder.exclusionFolder() + "/Staff.TULM", "0611\n0622\n");
        TestSupport::writeFile(m_folder.exclusionFolder() + "/Team.TULM", "0700\n");
        const auto before = snapshot();
        // All operations start from the same seeded files; a successful one is undone below before
        // the next runs.
        for (const auto& [name, operation] : operations) {
            const QString folder =
                setup.exclusionFolder ? m_folder.exclusionFolder() : m_folder.dataFolder();
            bool done = false;
            {
                // The block lasts only for this scope, so the snapshot and the restore below run
                // unblocked.
                BlockedWrites blocked(setup.way, folder);
                // Root writes into read-only folders: only the file-size limit blocks it.
                if (!blocked.active())
                    break;
                // Counts only runs made under an active block, so the test cannot pass without
                // blocking anything.
                ++blockedRuns;
                done = operation();
            }
            // An operation that touches only files that can be written may succeed; the others
            // must fail and leave nothing changed.
            if (!done)
                EXPECT_EQ(snapshot(), before) << setup.what << ": " << name;
            else
                EXPECT_TRUE(!setup.exclusionFolder &&
                            (std::string(name) == "numbers" || std::string(name) == "create"))
                    << setup.what << ": " << name << " should have failed";
            if (done) {
                // Put the files back for the next operation.
                QDir(m_folder.exclusionFolder()).remove("New.TULM");
                for (auto it = before.begin(); it != before.end(); ++it)
                    TestSupport::writeFile(it.key(), it.value());
            }
        }
    }
    // Five operations over four setups give at most 20 runs. The two file-size-limit setups alone
    // give 10, and these still block under root.
    EXPECT_GE(blockedRuns, 10);
}

} // namespace
