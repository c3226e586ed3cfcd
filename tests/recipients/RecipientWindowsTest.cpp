/*
 * Drives the real Qt widgets of the main window and its dialogs, over the fixture's controller,
 * with synthetic key events and direct widget calls. It checks that a file load shows a progress
 * bar that stays above the wait sheet, and that the table fills with read-only numbers and the
 * composer text. It checks that the number field and composer keep their length limits through the
 * controller. The add-numbers dialog must count wrapped lines and add the numbers on OK. In the
 * replace question, Enter must mean No and closing the dialog must mean Cancel. Screenshots of two
 * windows are saved and checked for a non-empty file.
 */
#include "RecipientsFixture.h"

#include "app/ui/MainWindow.h"
#include "common/ui/QtUiServices.h"
#include "common/ui/WaitSheet.h"
#include "recipients/Load_Num_Info.h"
#include "recipients/Manually_Add_Num.h"
#include "recipients/ui/LoadNumInfoDialog.h"
#include "recipients/ui/ManuallyAddNumDialog.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

namespace {

// Returns the first child label whose text matches exactly, or nullptr, so a test can check that a
// count is on screen.
QLabel* labelShowing(QWidget* window, const QString& text) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

// Sends one key press per character, with the character as the event text, so the widget handles
// it as typed input.
void typeInto(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

void pressReturn(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

class RecipientWindowsTest : public RecipientsFixture {};

TEST_F(RecipientWindowsTest, MainWindowFillsWhileAFileLoads) {
    ASSERT_TRUE(m_app.awakeFromNib());
    MainWindow window(&m_app);
    window.show();
    auto* composer = window.findChild<QPlainTextEdit*>();
    composer->setPlainText("Clinic reminder: your appointment is tomorrow at 9:30.");

    QByteArray bytes;
    // Each line cleans to "+4477009" followed by five digits, so the first row is "+447700910000".
    for (int i = 0; i < 5000; ++i)
        bytes += "+44 7700 9" + QByteArray::number(10000 + i) + "\r\n";
    m_ui.setOpenFile(writeFile("patients.txt", bytes));
    m_app.Load_Number();
    auto* progress = window.findChild<QProgressBar*>();
    EXPECT_TRUE(progress->isVisible());
    waitForLoad();
    EXPECT_FALSE(progress->isVisible());

    auto* table = window.findChild<QTableView*>();
    EXPECT_EQ(table->model()->rowCount(), 5000);
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), "+447700910000");
    EXPECT_EQ(table->model()->index(0, 1).data().toString(),
              "Clinic reminder: your appointment is tomorrow at 9:30.");
    EXPECT_FALSE(table->model()->flags(table->model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_NE(labelShowing(&window, "Total Numbers : 5000"), nullptr);
    // The composer text is 54 characters long, and the label shows that count.
    EXPECT_NE(labelShowing(&window, "54 Characters"), nullptr);
    const QString path = TestSupport::saveScreenshot(&window, "main-window-loaded-list");
    EXPECT_GT(QFileInfo(path).size(), 0);
}

TEST_F(RecipientWindowsTest, ProgressStaysVisibleAboveTheWaitSheet) {
    QtUiServices desktop;
    // The real desktop services are installed so that an actual WaitSheet widget is created over
    // the window.
    UiServices::install(&desktop);
    MainWindow window(&m_app);
    desktop.bindView(&m_app, &window);
    window.show();
    QByteArray bytes;
    for (int i = 0; i < 50000; ++i)
        bytes += QByteArray::number(100000 + i) + "\n";
    m_app.Load_NUM_Thread(writeFile("big.txt", bytes));

    auto* sheet = window.findChild<WaitSheet*>();
    auto* progress = window.findChild<QProgressBar*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(progress->isVisible());
    // Among siblings a later child is stacked above an earlier one, so a higher index puts the
    // progress bar above the sheet.
    EXPECT_GT(window.children().indexOf(progress), window.children().indexOf(sheet));
    waitForLoad();
    // Puts the scripted services back before the local desktop services object goes out of scope.
    UiServices::install(&m_ui);
    EXPECT_FALSE(progress->isVisible());
    // The sheet is removed some time after the load ends, so the test polls for it.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !window.findChild<WaitSheet*>(); }));
    EXPECT_EQ(m_list.nsListDataObject.size(), 50000);
}

TEST_F(RecipientWindowsTest, NumberFieldAndComposerGoThroughTheController) {
    MainWindow window(&m_app);
    window.show();
    auto* field = window.findChild<QLineEdit*>();
    // 26 characters are typed, and the field keeps the first 20.
    typeInto(field, "+44 7700-900 1234567890123");
    EXPECT_EQ(m_app._numberEdit, "+44 7700-900 1234567"); // 20 characters at most
    pressReturn(field);
    // Return adds the cleaned text: spaces and the dash removed, 17 characters.
    EXPECT_EQ(numbers(), QStringList{"+4477009001234567"});
    EXPECT_EQ(field->text(), "");

    auto* composer = window.findChild<QPlainTextEdit*>();
    // 2000 characters are inserted and both the stored text and the editor keep 1600.
    composer->insertPlainText(QString(2000, QLatin1Char('m')));
    EXPECT_EQ(m_list.composerText.size(), 1600);
    EXPECT_EQ(composer->toPlainText().size(), 1600);
    EXPECT_NE(labelShowing(&window, "1600 Characters"), nullptr);
}

TEST_F(RecipientWindowsTest, AddNumbersWindowCountsLaidOutLines) {
    m_ui.setModalHandler([this](QObject* controller) {
        auto* addNumbers = qobject_cast<Manually_Add_Num*>(controller);
        ManuallyAddNumDialog dialog(addNumbers, nullptr);
        dialog.show();
        auto* editor = dialog.findChild<QPlainTextEdit*>();
        editor->setPlainText("0611\t0622\n0633");
        // The tab keeps 0611 and 0622 on one text line, so two lines are counted.
        EXPECT_EQ(addNumbers->m_st_cnt, "2");
        // A line too long for the editor wraps and counts once per laid-out line.
        editor->appendPlainText(QString(60, QLatin1Char('7')).split("").join(' '));
        EXPECT_GT(addNumbers->m_st_cnt.toInt(), 3);
        EXPECT_NE(labelShowing(&dialog, addNumbers->m_st_cnt), nullptr);
        const QString path = TestSupport::saveScreenshot(&dialog, "add-numbers-window");
        EXPECT_GT(QFileInfo(path).size(), 0);
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(editor->toPlainText(), "");
        return addNumbers->resultCode();
    });
    m_app.Manually_Add_Btn();
    EXPECT_EQ(numbers(), (QStringList{"0611", "0622", "0633"}));
}

TEST_F(RecipientWindowsTest, EnterInTheReplaceQuestionKeepsTheList) {
    Load_Num_Info question;
    LoadNumInfoDialog dialog(&question, nullptr);
    // Wherever the focus is, Enter means No: the list stays.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        question.CancelPressed();
        dialog.show();
        dialog.activateWindow();
        button->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &enter);
        EXPECT_EQ(question.resultCode(), 0) << button->text().toStdString();
        EXPECT_EQ(dialog.result(), 0);
    }
}

TEST_F(RecipientWindowsTest, ClosingTheQuestionMeansCancel) {
    Load_Num_Info question;
    LoadNumInfoDialog dialog(&question, nullptr);
    dialog.show();
    // NOPressed closes the dialog with result 0.
    question.NOPressed();
    EXPECT_EQ(dialog.result(), 0);
    dialog.show();
    dialog.reject(); // Escape or the close button
    EXPECT_EQ(question.resultCode(), Load_Num_Info::CancelCode);
    EXPECT_EQ(dialog.result(), Load_Num_Info::CancelCode);
}

} // namespace
