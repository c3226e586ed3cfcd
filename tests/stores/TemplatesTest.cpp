/*
 * Checks the template store against its data file: adding templates in memory, writing them one
 * per line, loading them back with clean-up, keeping the duplicate test in step with every change,
 * and appending sent messages from several threads. Each test gets a fresh temporary home, whose
 * data files SetUp creates. Tests read or write the templates file directly to see what the store
 * really put there.
 */
#include "stores/Templates.h"

#include "support/BlockedWrites.h"
#include "support/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override { m_folder.ensureDataFiles(); }

    QByteArray stored() const { return TestSupport::readFile(m_folder.templatesFile()); }
    void store(const QByteArray& bytes) const {
        TestSupport::writeFile(m_folder.templatesFile(), bytes);
    }

    // Members are built in declaration order, so m_home must come before m_folder, whose path lies
    // inside it, and m_folder before m_templates, which is built from it.
    QTemporaryDir m_home;
    ScriptedUiServices m_ui;
    DataFolder m_folder{m_home.filePath("parvel")};
    Templates m_templates{m_folder};
};

TEST_F(TemplatesTest, MultiLineTemplateIsOneLineInTheFile) {
    ASSERT_TRUE(m_templates.Create_Template_List("Hello,\nsee you at 10\r\n"));
    ASSERT_TRUE(m_templates.Create_Template_List("Second"));
    ASSERT_TRUE(m_templates.Write_Template_file());
    // The trailing CRLF is trimmed and the inner line break is stored as the marker seen here, so
    // each template, even a multi-line one, takes exactly one newline-ended line.
    EXPECT_EQ(stored(), "Hello,|AP*|DX/see you at 10\nSecond\n");
    EXPECT_EQ(m_ui.events().size(), 2); // the please-wait sheet, shown and hidden
    EXPECT_EQ(m_ui.events().back().kind, ScriptedUiServices::Kind::HideWait);

    Templates reopened(m_folder);
    reopened.LoadItems_templates();
    EXPECT_EQ(reopened.nsTemplateListData(), (QStringList{"Hello,\nsee you at 10", "Second"}));
}

TEST_F(TemplatesTest, LoadingDropsDuplicatesEmptyLinesAndExportLines) {
    // Of these lines only A, the marked B and C survive; the empty line, the later A, the trimmed
    // copy of A, the 76-character separator, the export heading and the second B are dropped.
    store("A\n\nB|AP*|DX/two\nA\n  A  \n" + QByteArray(76, '=') +
          "\n[ Parvel - Templates]\nC\nB|AP*|DX/two\n");
    // Loading replaces whatever the list held before, so this entry must be gone afterwards.
    m_templates.Create_Template_List("left over from before");
    m_templates.LoadItems_templates();
    EXPECT_EQ(m_templates.nsTemplateListData(), (QStringList{"A", "B\ntwo", "C"}));
    EXPECT_EQ(m_templates._templ_list_count, "Total Items : 3");
    EXPECT_EQ(m_templates.idTemplateList()->rowCount(), 3);

    ASSERT_TRUE(m_templates.Write_Template_file());
    EXPECT_EQ(stored(), "A\nB|AP*|DX/two\nC\n");
}

TEST_F(TemplatesTest, CreateTrimsCutsAndRefusesNonTemplates) {
    const QString emoji = QStringLiteral("😀"); // two UTF-16 code units
    struct Case {
        QString text;
        QString added; // empty: refused
    };
    // Templates are trimmed, then cut to 1600 UTF-16 code units; text that is blank, exactly 76
    // equals signs or the export heading is refused, while 75 equals signs pass.
    const Case cases[] = {
        {QString(2000, u'x'), QString(1600, u'x')},
        {"  Hi there \r\n", "Hi there"},
        {"\t\n  \n", ""},
        {QString(76, u'='), ""},
        {" [ Parvel - Templates]\n", ""},
        {QString(75, u'='), QString(75, u'=')},
        // A cut never leaves half of a character that needs two code units.
        {QString(1599, u'y') + emoji + "z", QString(1599, u'y')},
        {QString(1598, u'w') + emoji + "z", QString(1598, u'w') + emoji},
        // Nor white space at its end, which the next load would trim away.
        {QString(1597, u'v') + " \t z", QString(1597, u'v')},
    };
    for (const Case& c : cases) {
        m_templates.clearList();
        // With 1599 y the emoji would straddle unit 1600 and is dropped whole; with 1598 w it ends
        // exactly at 1600 and stays; with 1597 v the cut keeps a space and a tab, which trimming
        // then removes.
        EXPECT_EQ(m_templates.Create_Template_List(c.text), !c.added.isEmpty());
        EXPECT_EQ(m_templates.nsTemplateListData(),
                  c.added.isEmpty() ? QStringList() : QStringList{c.added})
            << c.text.left(80).toStdString();
    }
}

TEST_F(TemplatesTest, DuplicateTestFollowsEveryChangeOfTheList) {
    for (const char* text : {"one", "two", "three", "two"})
        m_templates.Create_Template_List(text);
    EXPECT_TRUE(m_templates.Check_Duplicate_Template("two"));
    // The duplicate test matches exactly, so case and leading white space both count.
    EXPECT_FALSE(m_templates.Check_Duplicate_Template("Two"));
    EXPECT_FALSE(m_templates.Check_Duplicate_Template(" one"));

    // Index 9 lies beyond the list and changes nothing; removing index 1 leaves one, three and the
    // later two.
    m_templates.removeTemplates({1, 9});
    EXPECT_TRUE(m_templates.Check_Duplicate_Template("two")); // the second copy is left
    m_templates.removeTemplates({2});
    EXPECT_FALSE(m_templates.Check_Duplicate_Template("two"));

    m_templates.replaceTemplate(0, "uno");
    EXPECT_FALSE(m_templates.Check_Duplicate_Template("one"));
    EXPECT_TRUE(m_templates.Check_Duplicate_Template("uno"));
    EXPECT_EQ(m_templates.nsTemplateListData(), (QStringList{"uno", "three"}));
    EXPECT_EQ(m_templates._templ_list_count, "Total Items : 2");

    const TemplateTableModel& model = *m_templates.idTemplateList();
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Message");
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "uno");
    EXPECT_EQ(model.rowCount(), 2);

    m_templates.clearList();
    EXPECT_FALSE(m_templates.Check_Duplicate_Template("uno"));
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(TemplatesTest, FailedWriteLeavesTheFileAndHidesTheSheet) {
    const QByteArray old = "kept\n";
    store(old);
    for (int i = 0; i < 10; ++i)
        m_templates.Create_Template_List(QString(200, QChar(u'a' + i)));
    {
        BlockedWrites blocked(BlockedWrites::Way::FileSizeLimit, m_folder.dataFolder());
        // Ten 200-character templates exceed the 1024-byte file-size limit, so the write cannot
        // finish; the old file must stay whole and the wait sheet must still be hidden.
        EXPECT_FALSE(m_templates.Write_Template_file());
    }
    EXPECT_EQ(stored(), old);
    EXPECT_EQ(m_ui.events().back().kind, ScriptedUiServices::Kind::HideWait);
}

TEST_F(TemplatesTest, SentMessagesAreAppendedOnce) {
    const TemplatesFile& file = m_templates.file();
    using Outcome = StoreFile::AppendOutcome;
    // Sent messages are stored as they are, trailing space included; a repeat, or text that is
    // only white space, is reported as not needed.
    EXPECT_EQ(file.appendSentMessage("Call me\nlater "), Outcome::Appended);
    EXPECT_EQ(file.appendSentMessage("Call me\nlater "), Outcome::NotNeeded);
    EXPECT_EQ(file.appendSentMessage(" \n "), Outcome::NotNeeded);
    EXPECT_EQ(file.appendSentMessage("Call me"), Outcome::Appended);
    EXPECT_EQ(stored(), "Call me|AP*|DX/later \nCall me\n");

    EXPECT_TRUE(file.Check_Duplicate_Template("Call me\nlater "));
    EXPECT_FALSE(file.Check_Duplicate_Template("Call me\nlater"));
    EXPECT_FALSE(file.Check_Duplicate_Template(""));
}

TEST_F(TemplatesTest, WorkersSendingTheSameMessagesStoreEachOnce) {
    constexpr int Threads = 8;
    constexpr int Messages = 100;
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([this] {
            // Each thread has its own TemplatesFile on the same folder; the checks below expect
            // exactly one line per message however the eight writers interleave.
            const TemplatesFile file(m_folder);
            for (int i = 0; i < Messages; ++i)
                file.appendSentMessage(QStringLiteral("Offer %1\nends today").arg(i));
        });
    }
    for (std::thread& worker : workers)
        worker.join();

    m_templates.LoadItems_templates();
    EXPECT_EQ(m_templates.nsTemplateListData().size(), Messages);
    EXPECT_EQ(stored().count('\n'), Messages);
}

} // namespace
