/*
 * Tests the sent-items store, which keeps each SentItem on one line as \a number \v message \a
 * date \v status followed by a newline, with each line break in a message written as the marker
 * "|AP*|DX/". A fixture gives every test a fresh data folder in a temporary directory and a store
 * over it, and stored() returns the raw file bytes. The tests cover round-trips, parsing of
 * hand-made lines, rewrite and clear, writes blocked by BlockedWrites, and appends from several
 * threads at once.
 */
#include "stores/SentItemsFile.h"

#include "support/BlockedWrites.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class SentItemsFileTest : public ::testing::Test {
protected:
    // The data folder and its files must exist before any store call.
    void SetUp() override { m_folder.ensureDataFiles(); }

    QByteArray stored() const { return TestSupport::readFile(m_folder.sentItemsFile()); }

    QTemporaryDir m_home;
    // Members are built in declaration order, so m_home exists before its path is taken and
    // m_folder before the store built from it.
    DataFolder m_folder{m_home.filePath("parvel")};
    SentItemsFile m_store{m_folder};
};

TEST_F(SentItemsFileTest, LineBreaksAreStoredOnOneLineAndComeBack) {
    const SentItem item{"+447700900001", "Dear customer,\nyour order\n\nhas shipped.\r\nBye",
                        "05/03/2024", "Message sent successfully."};
    ASSERT_TRUE(m_store.append(item));
    // Only "\n" becomes the marker; "\r" is stored as is, so "\r\n" reads back unchanged.
    EXPECT_EQ(stored(), "\a+447700900001\vDear customer,|AP*|DX/your order|AP*|DX/|AP*|DX/has "
                        "shipped.\r|AP*|DX/Bye\a05/03/2024\vMessage sent successfully.\n");
    EXPECT_EQ(m_store.readAll(), SentItemList{item});
}

TEST_F(SentItemsFileTest, RecordsReadBackInOrder) {
    const SentItemList items = {
        {"0044 7700", "Ünïcödé ✓ 😀", "01/01/2024", "Message sent successfully."},
        {"07700900002", "", "02/01/2024", "Error : +CMS ERROR: 500."},
        // The marker typed into a message is indistinguishable from a stored line break.
        {"07700900003", "a|AP*|DX/b", "03/01/2024", "ERROR"},
    };
    for (const SentItem& item : items)
        ASSERT_TRUE(m_store.append(item));
    SentItemList expected = items;
    // Because a typed marker and a stored line break are written alike, the third message reads
    // back with a real line break.
    expected[2].Message = "a\nb";
    EXPECT_EQ(m_store.readAll(), expected);
}

TEST_F(SentItemsFileTest, LinesAreParsedRecordByRecord) {
    struct Case {
        const char* line;
        SentItemList items;
    };
    // Several records can share one line. Number, date and status are trimmed, but the message
    // keeps its spaces, e.g. "  N1 " gives "N1" while " M1 " stays, and a trailing "\r" is
    // dropped. Records with an empty number are skipped. Text with no separators becomes a number
    // alone, and an empty line gives no records.
    const Case cases[] = {
        {"\aN1\vM1\a01/02/2024\vS1\aN2\vM2\a02/02/2024\vS2",
         {{"N1", "M1", "01/02/2024", "S1"}, {"N2", "M2", "02/02/2024", "S2"}}},
        {"\a  N1 \v M1 \a01/02/2024\v  S1 \r", {{"N1", " M1 ", "01/02/2024", "S1"}}},
        // Each status is trimmed on its own, never the rest of the line with it.
        {"\aN1\vM1\aD1\v\aN2\vM2\aD2\vS2", {{"N1", "M1", "D1", ""}, {"N2", "M2", "D2", "S2"}}},
        {"\aN1\vM1\aD1\v\aN2\vM2\aD2\v", {{"N1", "M1", "D1", ""}, {"N2", "M2", "D2", ""}}},
        {"\aN1\vM1\aD1\vS1 \aN2\vM2\aD2\v S2\r",
         {{"N1", "M1", "D1", "S1"}, {"N2", "M2", "D2", "S2"}}},
        {"\a\vno number\a01/02/2024\vS1", {}},
        {"\a\vno number\a01/02/2024\vS1\aN2\vM2\aD2\vS2", {{"N2", "M2", "D2", "S2"}}},
        {"just text", {{"just text", "", "", ""}}},
        {"\a\v\a\v\a\a\v", {}},
        {"", {}},
    };
    // parseLine is static, so it is checked without a file; the failing line is printed with the
    // error.
    for (const Case& c : cases)
        EXPECT_EQ(SentItemsFile::parseLine(QString::fromUtf8(c.line)), c.items)
            << QString::fromUtf8(c.line).toStdString();
}

TEST_F(SentItemsFileTest, RewriteDropsRecordsWithoutNumber) {
    TestSupport::writeFile(m_folder.sentItemsFile(), "\a\vlost\a01/01/2024\vS\n"
                                                     "\aN1\vkept\a01/01/2024\vS\n");
    const SentItemList items = m_store.readAll();
    ASSERT_EQ(items, (SentItemList{{"N1", "kept", "01/01/2024", "S"}}));
    // rewrite writes exactly the list it is given, so the record without a number, already dropped
    // by readAll, is gone from disk too.
    ASSERT_TRUE(m_store.rewrite(items));
    EXPECT_EQ(stored(), "\aN1\vkept\a01/01/2024\vS\n");
    // The rewritten file gives no read or write permission to group or others.
    EXPECT_EQ(QFileInfo(m_folder.sentItemsFile()).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              0);
}

TEST_F(SentItemsFileTest, ClearLeavesAnEmptyFileAndAMissingFileHasNoRecords) {
    ASSERT_TRUE(m_store.append({"N1", "M", "01/01/2024", "S"}));
    // clear truncates the file instead of deleting it.
    ASSERT_TRUE(m_store.clear());
    EXPECT_TRUE(QFileInfo(m_folder.sentItemsFile()).isFile());
    EXPECT_EQ(stored(), "");
    QFile::remove(m_folder.sentItemsFile());
    // A missing file reads as an empty list rather than as an error.
    EXPECT_TRUE(m_store.readAll().isEmpty());
}

TEST_F(SentItemsFileTest, FailedRewriteLeavesTheOldFileByteForByte) {
    const QByteArray old = "\aN1\vold message\a01/01/2024\vS\n";
    // A list much larger than the old contents, so that the size limit blocks it.
    const SentItemList bigList(200, SentItem{"N2", QString(40, u'x'), "02/01/2024", "S"});
    for (const auto way : {BlockedWrites::Way::ReadOnlyFolder, BlockedWrites::Way::FileSizeLimit}) {
        TestSupport::writeFile(m_folder.sentItemsFile(), old);
        {
            BlockedWrites blocked(way, m_folder.dataFolder());
            // When BlockedWrites cannot take effect, that way is skipped.
            if (!blocked.active())
                continue; // a privileged user writes into read-only folders
            EXPECT_FALSE(m_store.rewrite(bigList));
        }
        // Checked after the block is lifted at the end of the inner scope.
        EXPECT_EQ(stored(), old);
        // No half-written file is left beside it.
        EXPECT_EQ(QDir(m_folder.dataFolder()).entryList(QDir::Files).size(), 3);
    }
}

TEST_F(SentItemsFileTest, AppendThatCannotWriteLosesOnlyThatRecord) {
    ASSERT_TRUE(m_store.append({"N1", "first", "01/01/2024", "S"}));
    const QByteArray before = stored();
    {
        BlockedWrites blocked(BlockedWrites::Way::FileSizeLimit, m_folder.dataFolder());
        // A 2000-character message against the size limit makes append return false.
        EXPECT_FALSE(m_store.append({"N2", QString(2000, u'y'), "01/01/2024", "S"}));
    }
    EXPECT_EQ(stored(), before);
    // Once the block ends, appends work again and only N2 is missing.
    ASSERT_TRUE(m_store.append({"N3", "third", "01/01/2024", "S"}));
    EXPECT_EQ(m_store.readAll(), (SentItemList{{"N1", "first", "01/01/2024", "S"},
                                               {"N3", "third", "01/01/2024", "S"}}));

    // A data folder that cannot exist: a plain file stands where its parent should be.
    TestSupport::writeFile(m_home.filePath("blocked"), "x");
    // A data folder that cannot be created also makes append return false.
    EXPECT_FALSE(SentItemsFile(DataFolder(m_home.filePath("blocked/parvel")))
                     .append({"N4", "M", "01/01/2024", "S"}));
}

TEST_F(SentItemsFileTest, ConcurrentAppendsKeepEveryRecordWhole) {
    constexpr int Threads = 8;
    constexpr int PerThread = 1000;
    // Each message holds a newline and 200 copies of a letter unique to its thread, so a record
    // mixed with another cannot match on read-back.
    const auto messageFor = [](int thread, int i) {
        return QStringLiteral("worker %1 row %2\n").arg(thread).arg(i) +
               QString(200, QChar(u'a' + thread));
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([this, t, &messageFor] {
            // Each worker has its own store object, as each sending worker does.
            const SentItemsFile store(m_folder);
            for (int i = 0; i < PerThread; ++i)
                store.append({QStringLiteral("%1-%2").arg(t).arg(i), messageFor(t, i), "01/01/2024",
                              "Message sent successfully."});
        });
    }
    for (std::thread& worker : workers)
        worker.join();

    // Message newlines are stored as markers, so there is exactly one newline per record on disk.
    EXPECT_EQ(stored().count('\n'), Threads * PerThread);
    const SentItemList items = m_store.readAll();
    ASSERT_EQ(items.size(), Threads * PerThread);
    QSet<QString> numbers;
    for (const SentItem& item : items) {
        // Each number has the form "thread-index", which rebuilds the expected message.
        const QStringList parts = item.Number.split(u'-');
        ASSERT_EQ(parts.size(), 2) << item.Number.toStdString();
        ASSERT_EQ(item.Message, messageFor(parts[0].toInt(), parts[1].toInt()));
        ASSERT_EQ(item.Status, "Message sent successfully.");
        numbers.insert(item.Number);
    }
    // 8000 distinct numbers show that no record was lost or written twice.
    EXPECT_EQ(numbers.size(), Threads * PerThread);
}

} // namespace
