/*
 * Tests Sent_Items, the controller behind the sent-items window, with ScriptedUiServices answering
 * questions, recording alerts and running modal handlers in place of the user. The fixture writes
 * records through SentItemsFile::formatRecord, and load() starts the background read with
 * Load_Thread, then waits until buttonsEnabled turns on, which marks the list as read. The tests
 * check that deleting selected items changes the file only when the window closes, that deleting
 * all empties it at once, that closing during the read keeps the file, that items sent to the
 * recipients pass number checks, and that a large file is read off the calling thread.
 */
#include "stores/ui/SentItemsWindow.h"
#include "recipients/Load_Num_Info.h"
#include "recipients/RecipientListEditor.h"
#include "recipients/Recipients.h"
#include "stores/Sent_Items.h"

#include "support/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Alerts as the user sees them: a line break, then the text.
QStringList shown(const QStringList& texts) {
    QStringList result;
    for (const QString& text : texts)
        result << "\n" + text;
    return result;
}

const QString Sent = QStringLiteral("Message sent successfully.");

class SentItemsWindowTest : public ::testing::Test {
protected:
    void SetUp() override { m_folder.ensureDataFiles(); }

    QByteArray stored() const { return TestSupport::readFile(m_folder.sentItemsFile()); }
    void store(const SentItemList& items) const {
        QByteArray bytes;
        for (const SentItem& item : items)
            bytes += SentItemsFile::formatRecord(item);
        TestSupport::writeFile(m_folder.sentItemsFile(), bytes);
    }
    void load() {
        m_window.Load_Thread();
        // Load_Thread returns before the read ends; without this wait the list can still be empty.
        ASSERT_TRUE(TestSupport::waitUntil([this] { return m_window.buttonsEnabled; }));
    }

    // The third number has a space and a hyphen to be stripped on insertion; the fourth is not a
    // number and is refused there.
    const SentItemList m_items = {
        {"+447700900001", "Your order\nhas shipped.", "05/03/2024", Sent},
        {"07700900002", "Reminder", "06/03/2024", "Error : +CMS ERROR: 500."},
        {"07700 900-003", "Sale ends today", "07/03/2024", Sent},
        {"not a number", "Hello", "07/03/2024", Sent},
    };
    QTemporaryDir m_home;
    ScriptedUiServices m_ui;
    DataFolder m_folder{m_home.filePath("parvel")};
    Recipients m_recipients;
    RecipientListEditor m_editor{m_recipients};
    // Shares m_recipients and m_editor, so Send_To_Main_Wnd_Btn changes m_recipients.
    Sent_Items m_window{m_folder, m_recipients, m_editor};
};

TEST_F(SentItemsWindowTest, DeletionsReachTheStoreOnlyWhenTheWindowCloses) {
    store(m_items);
    const QByteArray before = stored();
    int closedWith = -1;
    // finished reports the close code; -1 means it never fired.
    QObject::connect(&m_window, &Sent_Items::finished, [&](int code) { closedWith = code; });
    // Open_Sent_Item_Wnd runs modally, so the checks run inside this handler while the window is
    // open; the handler's return value is the window's result.
    m_ui.setModalHandler([&](QObject*) {
        EXPECT_TRUE(TestSupport::waitUntil([&] { return m_window.buttonsEnabled; }));
        EXPECT_EQ(m_window._sent_list_count, "Total Items : 4");
        // With nothing selected, this only raises NoSelectionText, the single alert checked at the
        // end.
        m_window.Clear_Sel_Btn(); // nothing selected
        m_window.tableViewSelectionDidChange({2, 1});
        // Rows 2 and 1 are selected and the details show items[1], with "\r\n\r\n" between fields.
        EXPECT_EQ(m_window._Mess_det_edit,
                  "Number\t: 07700900002\r\n\r\nMessage\t: Reminder\r\n\r\nDate\t\t: "
                  "06/03/2024\r\n\r\nStatus\t: Error : +CMS ERROR: 500.");
        // Removes rows 1 and 2 from memory, leaving items 0 and 3, and moves the selection and
        // details to row 0.
        m_window.Clear_Sel_Btn();
        EXPECT_EQ(stored(), before); // not yet
        EXPECT_EQ(m_window.nsSendListData(), (SentItemList{m_items[0], m_items[3]}));
        EXPECT_EQ(m_window.selectedRows(), QList<int>{0});
        EXPECT_TRUE(m_window._Mess_det_edit.startsWith("Number\t: +447700900001\r\n"));
        EXPECT_EQ(m_window._sent_list_count, "Total Items : 2");
        EXPECT_EQ(m_window.idSendList()->rowCount(), 2);
        // Closing with code 0 is what writes the deletions to the store, as the last check shows.
        m_window.Cancel_Btn();
        return closedWith;
    });
    m_window.Open_Sent_Item_Wnd();
    EXPECT_EQ(closedWith, 0);
    EXPECT_EQ(m_ui.alerts(), shown(QStringList{Sent_Items::NoSelectionText}));
    EXPECT_EQ(SentItemsFile(m_folder).readAll(), (SentItemList{m_items[0], m_items[3]}));
}

TEST_F(SentItemsWindowTest, DeleteAllEmptiesTheStoreAtOnce) {
    store(m_items);
    load();
    // Answers are used in order: No, so the first delete-all keeps all four items, then Yes.
    m_ui.answerQuestions({false, true});
    m_window.Clear_All_Btn();
    EXPECT_EQ(m_window.nsSendListData().size(), 4);
    m_window.Clear_All_Btn();
    EXPECT_TRUE(m_window.nsSendListData().isEmpty());
    EXPECT_EQ(stored(), QByteArray());
    EXPECT_EQ(m_window._sent_list_count, "Total Items : 0");
    // With the list empty, these three calls raise ListEmptyText without asking, so only two
    // questions were asked.
    m_window.Clear_All_Btn();
    m_window.Clear_Sel_Btn();
    m_window.Send_To_Main_Wnd_Btn();
    EXPECT_EQ(m_ui.questions(), QStringList(2, Sent_Items::ClearAllQuestion));
    EXPECT_EQ(m_ui.alerts(), shown(QStringList(3, Sent_Items::ListEmptyText)));
}

TEST_F(SentItemsWindowTest, ClosingBeforeTheStoreIsReadKeepsIt) {
    store(m_items);
    const QByteArray before = stored();
    m_window.Load_Thread();
    m_window.Cancel_Btn(); // the loading may not have reached the list yet
    ASSERT_TRUE(TestSupport::waitUntil([this] { return m_window.buttonsEnabled; }));
    // The cancelled read must not write a partial or empty list back to the file.
    EXPECT_EQ(stored(), before);
}

TEST_F(SentItemsWindowTest, InsertedItemsPassNumberAdmission) {
    store(m_items);
    load();
    m_recipients._Skip_Duplicate_Chk = true;
    // The seed entry shares its number with items[1].
    m_recipients.Create_Num_Msg_List("07700900002", "already there");
    // The replace-or-append question: No (keep the list), then Yes (replace it).
    QList<int> answers = {0, 1};
    m_ui.setModalHandler([&](QObject* dialog) {
        EXPECT_NE(qobject_cast<Load_Num_Info*>(dialog), nullptr);
        return answers.takeFirst();
    });

    // All four are sent and answered No, so the list is kept and added to: items[1] is not added
    // again because its number is already present, items[2] goes in with its number stripped, and
    // items[3] is refused.
    m_window.tableViewSelectionDidChange({0, 1, 2, 3});
    m_window.Send_To_Main_Wnd_Btn();
    const RecipientList kept = {{"07700900002", "already there"},
                                {"+447700900001", "Your order\nhas shipped."},
                                {"07700900003", "Sale ends today"}};
    EXPECT_EQ(m_recipients.nsListDataObject, kept);
    EXPECT_EQ(m_recipients._gsm_list_count, "Total Numbers : 3");

    // Replacing with an item that admission refuses leaves the list as it was: a list is
    // emptied only when a new number goes in.
    m_window.tableViewSelectionDidChange({3});
    m_window.Send_To_Main_Wnd_Btn();
    EXPECT_EQ(m_recipients.nsListDataObject, kept);
    // The selection stays on row 3 when nothing was inserted.
    EXPECT_EQ(m_window.selectedRows(), QList<int>{3});
    // One alert per attempt: InsertedText after the first, NothingInsertedText after the second.
    EXPECT_EQ(m_ui.alerts(),
              shown((QStringList{Sent_Items::InsertedText, Sent_Items::NothingInsertedText})));
}

TEST_F(SentItemsWindowTest, AHundredThousandItemsLoadAside) {
    SentItemList items;
    // Numbers are zero-padded to five digits so all 100000 differ; every index divisible by 3 gets
    // the error status.
    for (int i = 0; i < 100000; ++i)
        items.append({QStringLiteral("0770090%1").arg(i, 5, 10, QLatin1Char('0')),
                      QStringLiteral("Message %1").arg(i), "08/03/2024",
                      i % 3 ? Sent : QStringLiteral("Error : +CMS ERROR: 38.")});
    store(items);
    m_window.Load_Thread();
    // The reading runs on its own thread: the window is there at once with its buttons off.
    EXPECT_FALSE(m_window.buttonsEnabled);
    // Still zero rows while the read runs.
    EXPECT_EQ(m_window.idSendList()->rowCount(), 0);
    ASSERT_TRUE(TestSupport::waitUntil([this] { return m_window.buttonsEnabled; }));
    EXPECT_EQ(m_window.idSendList()->rowCount(), 100000);
    EXPECT_EQ(m_window.nsSendListData(), items);
    EXPECT_EQ(m_window._sent_list_count, "Total Items : 100000");
}

TEST_F(SentItemsWindowTest, WindowShowsTheItems) {
    SentItemList items;
    for (int i = 0; i < 36; ++i)
        items.append({QStringLiteral("+4477009%1").arg(i, 5, 10, QLatin1Char('0')),
                      QStringLiteral("Dear customer %1,\nyour parcel is on its way.").arg(i),
                      QStringLiteral("%1/03/2024").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                      i % 5 ? Sent : QStringLiteral("Error : +CMS ERROR: 500.")});
    store(items);
    // The view is built before the read so it has to follow the list as it fills.
    SentItemsWindow view(&m_window);
    view.show();
    load();
    auto* table = view.findChild<QTableView*>();
    table->selectRow(4);
    auto* details = view.findChild<QPlainTextEdit*>();
    // The view's details use "\n" between fields where the controller's text uses "\r\n".
    EXPECT_TRUE(details->toPlainText().startsWith("Number\t: +447700900004\n\nMessage\t: Dear"));
    bool countShown = false;
    for (QLabel* label : view.findChildren<QLabel*>())
        countShown |= label->text() == "Total Items : 36";
    EXPECT_TRUE(countShown);
    for (QPushButton* button : view.findChildren<QPushButton*>()) {
        if (button->text() == "Delete Selected")
            button->click();
    }
    // Delete Selected removes row 4 with no question asked, leaving 35 rows.
    EXPECT_EQ(table->model()->rowCount(), 35);
    const QString path = TestSupport::saveScreenshot(&view, "sent-items-window");
    EXPECT_GT(QFileInfo(path).size(), 0);
}

} // namespace
