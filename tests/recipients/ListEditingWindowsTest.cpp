/*
 * Runs the list editing commands through the real Qt widgets: the main window's table view and the
 * three dialog widgets, each built around its controller inside a modal handler. The helpers find
 * buttons and labels by their exact text, read the view's selected rows, and send synthesized
 * mouse events to the table's viewport. The tests check that the selection matches between view
 * and controller in both directions, that results show in the table and labels, and they save a
 * screenshot of each window.
 */
#include "RecipientsFixture.h"

#include "app/ui/MainWindow.h"
#include "recipients/Fill_Msg_In_List.h"
#include "recipients/RecipientListEditor.h"
#include "recipients/Update_Num_SMS.h"
#include "recipients/Update_Sel_Num_SMS.h"
#include "recipients/ui/FillMsgInListDialog.h"
#include "recipients/ui/UpdateNumSmsDialog.h"
#include "recipients/ui/UpdateSelNumSmsDialog.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace {

// Returns the first button whose text matches exactly, or nullptr when none does.
QPushButton* buttonTitled(QWidget* window, const QString& title) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->text() == title)
            return button;
    }
    return nullptr;
}

bool showsLabel(QWidget* window, const QString& text) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text() == text)
            return true;
    }
    return false;
}

// selectedRows lists rows in selection order, so they are sorted before being compared.
QList<int> viewSelection(QTableView* table) {
    QList<int> rows;
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Aims at the centre of the row's first cell. A release carries no pressed button and the other
// events carry the left one. sendEvent delivers the event before returning.
void mouse(QTableView* table, QEvent::Type type, int row, Qt::KeyboardModifiers modifiers) {
    const QPoint at = table->visualRect(table->model()->index(row, 0)).center();
    QMouseEvent event(type, at, table->viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      modifiers);
    QApplication::sendEvent(table->viewport(), &event);
}

void click(QTableView* table, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    mouse(table, QEvent::MouseButtonPress, row, modifiers);
    mouse(table, QEvent::MouseButtonRelease, row, modifiers);
}

// Follows the order Qt expects for a double-click: press, release, double-click, release.
void doubleClick(QTableView* table, int row) {
    click(table, row);
    mouse(table, QEvent::MouseButtonDblClick, row, Qt::NoModifier);
    mouse(table, QEvent::MouseButtonRelease, row, Qt::NoModifier);
}

class ListEditingWindowsTest : public RecipientsFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_app.awakeFromNib());
        m_app.textDidChange("Your order has shipped.");
        // Entry i gets "+4477009001" followed by i in two digits, so i=8 gives "+447700900108".
        // Rows where i%3 is 0 (0, 3, 6, ...) get an empty message; the others get the 23-character
        // composer text.
        for (int i = 0; i < 20; ++i)
            m_app.Create_Num_Msg_List(QString("+4477009001%1").arg(i, 2, 10, QLatin1Char('0')),
                                      i % 3 ? m_list.composerText : QString());
        m_window.show();
        m_table = m_window.findChild<QTableView*>();
    }

    RecipientListEditor& editor() { return m_app.listEditor(); }

    MainWindow m_window{&m_app};
    QTableView* m_table = nullptr;
};

TEST_F(ListEditingWindowsTest, SelectionIsTheControllersBothWays) {
    editor().setSelectedRows({3, 7});
    EXPECT_EQ(viewSelection(m_table), (QList<int>{3, 7}));
    const QString path = TestSupport::saveScreenshot(&m_window, "main-window-two-selected");
    EXPECT_GT(QFileInfo(path).size(), 0);

    click(m_table, 5);
    // Ctrl adds row 9 to row 5. Shift from 9, the last row clicked, to 12 then gives {5, 9, 10,
    // 11, 12}.
    click(m_table, 9, Qt::ControlModifier);
    EXPECT_EQ(editor().selectedRows(), (QList<int>{5, 9}));
    click(m_table, 12, Qt::ShiftModifier);
    EXPECT_EQ(editor().selectedRows(), (QList<int>{5, 9, 10, 11, 12}));

    // Clear Selected: the table then shows the controller's choice, the first row.
    buttonTitled(&m_window, "Clear Selected")->click();
    // Five of the 20 rows were removed, and the view then follows the controller's choice of row
    // 0.
    EXPECT_EQ(m_list.nsListDataObject.size(), 15);
    EXPECT_EQ(viewSelection(m_table), QList<int>{0});
    EXPECT_TRUE(showsLabel(&m_window, "Total Numbers : 15"));

    m_ui.answerQuestions({true});
    buttonTitled(&m_window, "Reset")->click();
    EXPECT_EQ(m_table->model()->rowCount(), 0);
    EXPECT_TRUE(viewSelection(m_table).isEmpty());
    EXPECT_TRUE(showsLabel(&m_window, "0 Characters"));
}

// Rows 1 and 4 are selected with clicks. In the dialog, choice 0 ("all") starts ticked, and
// clicking choice 1 sets the controller's selected flag. After OK, "all" is ticked again. Row 2
// keeps the composer text it was filled with.
TEST_F(ListEditingWindowsTest, FillDialog) {
    click(m_table, 1);
    click(m_table, 4, Qt::ControlModifier);
    m_ui.setModalHandler([](QObject* controller) {
        auto* fill = qobject_cast<Fill_Msg_In_List*>(controller);
        FillMsgInListDialog dialog(fill, nullptr);
        dialog.show();
        const auto choices = dialog.findChildren<QRadioButton*>();
        EXPECT_TRUE(choices.at(0)->isChecked());
        choices.at(1)->click();
        EXPECT_TRUE(fill->_fill_msg_selected);
        EXPECT_FALSE(choices.at(0)->isChecked());
        const QString path = TestSupport::saveScreenshot(&dialog, "fill-message-dialog");
        EXPECT_GT(QFileInfo(path).size(), 0);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(dialog.result(), 1);
        EXPECT_TRUE(choices.at(0)->isChecked()) << "all is ticked again";
        return dialog.result();
    });
    m_ui.answerQuestions({true});
    m_window.findChild<QPlainTextEdit*>()->setPlainText("Delivery tomorrow");
    buttonTitled(&m_window, "Apply this\r\nmessage to\r\nlist items")->click();
    EXPECT_EQ(m_table->model()->index(1, 1).data().toString(), "Delivery tomorrow");
    EXPECT_EQ(m_table->model()->index(4, 1).data().toString(), "Delivery tomorrow");
    EXPECT_EQ(m_table->model()->index(2, 1).data().toString(), "Your order has shipped.");
}

// A click on row 2 and a shift-click on row 6 select five rows. Apply stays disabled until the
// numbers arrive, and the dialog's editor is emptied after applying, so rows 0, 1 and 7 keep their
// old messages.
TEST_F(ListEditingWindowsTest, NewMessageDialog) {
    click(m_table, 2);
    click(m_table, 6, Qt::ShiftModifier);
    m_ui.setModalHandler([](QObject* controller) {
        auto* update = qobject_cast<Update_Sel_Num_SMS*>(controller);
        UpdateSelNumSmsDialog dialog(update, nullptr);
        dialog.show();
        auto* apply = buttonTitled(&dialog, "Apply");
        EXPECT_TRUE(TestSupport::waitUntil([&] { return apply->isEnabled(); }));
        EXPECT_EQ(dialog.findChild<QTableView*>()->model()->rowCount(), 5);
        EXPECT_TRUE(showsLabel(&dialog, "Total Selected Numbers : 5"));
        dialog.findChild<QPlainTextEdit*>()->setPlainText("Store closed today");
        EXPECT_TRUE(showsLabel(&dialog, "18 Characters"));
        const QString path = TestSupport::saveScreenshot(&dialog, "new-message-dialog");
        EXPECT_GT(QFileInfo(path).size(), 0);
        apply->click();
        EXPECT_EQ(dialog.findChild<QPlainTextEdit*>()->toPlainText(), "");
        return dialog.result();
    });
    m_ui.answerQuestions({true});
    buttonTitled(&m_window, "New Message for Selected")->click();
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(m_table->model()->index(row, 1).data().toString() == "Store closed today",
                  row >= 2 && row <= 6)
            << row;
}

// Row 8 holds "+447700900108" and the 23-character message. With the duplicate check on, typing
// row 1's number is refused and the dialog stays open. The spaced number typed next is stored
// without its spaces as "+447700900999".
TEST_F(ListEditingWindowsTest, DoubleClickEditsTheRow) {
    m_list._Skip_Duplicate_Chk = true;
    m_ui.setModalHandler([](QObject* controller) {
        auto* update = qobject_cast<Update_Num_SMS*>(controller);
        UpdateNumSmsDialog dialog(update, nullptr);
        dialog.show();
        auto* number = dialog.findChild<QLineEdit*>();
        EXPECT_EQ(number->text(), "+447700900108");
        EXPECT_TRUE(showsLabel(&dialog, "23 Characters"));
        number->selectAll();
        number->insert("+447700900101"); // the number of another row
        EXPECT_EQ(update->m_num_str, "+447700900101");
        auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        ok->click();
        EXPECT_TRUE(dialog.isVisible()) << "refused, the dialog stays";
        number->selectAll();
        number->insert("+44 7700 900 999");
        dialog.findChild<QPlainTextEdit*>()->setPlainText("Edited");
        const QString path = TestSupport::saveScreenshot(&dialog, "edit-entry-dialog");
        EXPECT_GT(QFileInfo(path).size(), 0);
        ok->click();
        return dialog.result();
    });
    doubleClick(m_table, 8);
    EXPECT_EQ(m_ui.alerts(), QStringList{"\nEntered number already exists."});
    EXPECT_EQ(m_table->model()->index(8, 0).data().toString(), "+447700900999");
    EXPECT_EQ(m_table->model()->index(8, 1).data().toString(), "Edited");
}

} // namespace
