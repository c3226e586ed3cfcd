/*
 * Drives the spreadsheet wizard end to end on real widgets. A workbook with a title row and two
 * customers is written to a temporary folder, and the application and its main window come up with
 * the Qt services. A click on the main window's load button then opens the wizard. That click is
 * expected to return only once the wizard has closed, so every step inside it is queued beforehand
 * through whenShown, whose timer fires while the wizard is open; a nested whenShown does the same
 * for the example window. Afterwards the recipient list must hold one personalised message per
 * customer row, and the wizard must be back at its start.
 */
#include "ReaderTestWorkbook.h"
#include "app/ParvelAppDelegate.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ViewRegistration.h"
#include "common/ui/QtUiServices.h"
#include "spreadsheets/Excel_Dynamic_Msg.h"
#include "spreadsheets/ui/ExcelDynamicMsgDialog.h"
#include "spreadsheets/ui/ExcelSmsExampleDialog.h"
#include "stores/DataFolder.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Returns the first visible top-level widget that qobject_cast accepts as Dialog, or null when
// none is shown; hidden windows of the same type are skipped.
template <typename Dialog>
Dialog* shownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Runs act on a window of the type once it is on the screen.
template <typename Dialog>
void whenShown(const std::function<void(Dialog*)>& act) {
    // The timer has no parent and polls every 20 ms, so it keeps firing inside whatever event loop
    // is running when the window opens; it polls for as long as events are processed and no such
    // window appears.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (Dialog* dialog = shownWindow<Dialog>()) {
            // Stopped before act runs, so act runs at most once even if it opens a nested window
            // that blocks for a while.
            poll->stop();
            // Deleted later rather than now, because the timer is still emitting the timeout that
            // called this lambda.
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start(20);
}

// Compares the text with '&' removed, so a mnemonic title like "&Next" matches "Next"; only
// visible buttons count, so hidden buttons with the same title on the current screen are skipped.
QPushButton* buttonTitled(QWidget* window, const QString& title) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->isVisible() && button->text().remove('&') == title)
            return button;
    }
    return nullptr;
}

void click(QWidget* window, const QString& title) {
    QPushButton* button = buttonTitled(window, title);
    // A fatal assertion returns from this helper only, so the caller carries on after a missing
    // button; the message names the title that was looked for.
    ASSERT_NE(button, nullptr) << title.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// The window over the main window, as the user sees them.
void screenshot(QWidget* main, QWidget* dialog, const QString& name) {
    EXPECT_GT(QFileInfo(TestSupport::saveScreenshotOver(main, dialog, name)).size(), 0);
}

// Builds one worksheet row of inline-string cells, one per value in order; values go in as they
// are, with no XML escaping, so they must hold no markup characters.
QString cells(const QStringList& values) {
    QString xml = "<row>";
    for (const QString& value : values)
        xml += QStringLiteral("<c t=\"inlineStr\"><is><t>%1</t></is></c>").arg(value);
    return xml + "</row>";
}

// The desktop user interface, worked with the mouse and the keyboard: the three screens of the
// spreadsheet wizard over the main window, a personalised message written with the placeholders.
TEST(ExcelDynamicMsgWindowTest, WritesAPersonalisedMessageThroughTheThreeScreens) {
    QTemporaryDir dir;
    const QString path = ReaderTestWorkbook()
                             .addSheet("Customers", cells({"Name", "Mobile", "Amount"}) +
                                                        cells({"Anna", "+447700900101", "12.50"}) +
                                                        cells({"Ben", "+447700900102", "7"}))
                             .save(dir.filePath("customers.xlsx"));
    // The data folder sits inside the temporary directory, so the application's stores start empty
    // and are removed with it.
    ParvelAppDelegate app{DataFolder(dir.filePath("share/parvel"))};
    ASSERT_TRUE(app.awakeFromNib());
    QtUiServices desktop;
    registerViews(desktop);
    UiServices::install(&desktop);
    MainWindow window(&app);
    desktop.bindView(&app, &window);
    window.show();
    Excel_Dynamic_Msg& wizard = app.excelDynamicMsg();

    // Set inside the queued steps, so a wizard that never appeared fails the test at the end
    // instead of passing silently.
    bool acted = false;
    whenShown<ExcelDynamicMsgDialog>([&](ExcelDynamicMsgDialog* dialog) {
        acted = true;
        screenshot(&window, dialog, "spreadsheet-wizard-1-choice");
        // Queued before Example... is clicked, because that click is expected to block while the
        // example window is open; the nested poll closes it with OK so the click returns.
        whenShown<ExcelSmsExampleDialog>([&](ExcelSmsExampleDialog* example) {
            screenshot(&window, example, "spreadsheet-wizard-example");
            QTest::mouseClick(example->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        click(dialog, "Example...");
        QRadioButton* personalised = nullptr;
        for (QRadioButton* radio : dialog->findChildren<QRadioButton*>()) {
            if (radio->text() == "Personalised messages")
                personalised = radio;
        }
        // Looked up by its label among all radio buttons of the wizard; the last one with that
        // text wins.
        ASSERT_NE(personalised, nullptr);
        // On the indicator: a click beside the label misses the button.
        QTest::mouseClick(personalised, Qt::LeftButton, Qt::NoModifier,
                          QPoint(8, personalised->height() / 2));
        EXPECT_EQ(wizard.EXEL_OR_DYN_SMS, 1);
        click(dialog, "Continue");
        EXPECT_EQ(buttonTitled(dialog, "Back") != nullptr, true);
        // What the file panel of Browse hands over.
        wizard.fileChosen(path);
        // The first table is the column list of the workbook screen: row 1 is the second sheet
        // column, whose title "Mobile" sits in model column 1, and its tick in model column 0 is
        // what selection state 1 reports.
        auto* columns = dialog->findChildren<QTableView*>().first();
        ASSERT_TRUE(columns->isVisible());
        EXPECT_EQ(columns->model()->index(1, 1).data().toString(), "Mobile");
        columns->model()->setData(columns->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        EXPECT_EQ(wizard.Get_Selection_State(1), 1);
        screenshot(&window, dialog, "spreadsheet-wizard-2-workbook");

        click(dialog, "Next");
        // The last table is the placeholder list of the template screen, one row per sheet column:
        // Name, Mobile and Amount.
        auto* placeholders = dialog->findChildren<QTableView*>().last();
        ASSERT_TRUE(placeholders->isVisible());
        EXPECT_EQ(placeholders->model()->rowCount(), 3);
        auto* editor = dialog->findChild<QPlainTextEdit*>();
        editor->setFocus();
        QTest::keyClicks(editor, "Dear ");
        // The first row is picked already; Use Column puts its placeholder at the cursor.
        click(dialog, "Use Column");
        QTest::keyClicks(editor, ", please pay ");
        // Row 2 is Amount. The click selects it and the double-click puts its placeholder at the
        // editor's cursor, numbered from one: row 0 gives <COL-1>, row 2 gives <COL-3>.
        const QRect amount = placeholders->visualRect(placeholders->model()->index(2, 2));
        QTest::mouseClick(placeholders->viewport(), Qt::LeftButton, Qt::NoModifier,
                          amount.center());
        QTest::mouseDClick(placeholders->viewport(), Qt::LeftButton, Qt::NoModifier,
                           amount.center());
        QTest::keyClicks(editor, ".");
        EXPECT_EQ(editor->toPlainText(), "Dear <COL-1>, please pay <COL-3>.");
        screenshot(&window, dialog, "spreadsheet-wizard-3-template");
        // Finish closes the wizard, which lets the blocked load click return.
        click(dialog, "Finish");
    });
    // Blocks until the wizard closes; every step above runs inside this call.
    QTest::mouseClick(buttonTitled(&window, "Load from Spreadsheet..."), Qt::LeftButton);
    // Uninstalled while desktop is still alive, since desktop is a local that goes out of scope
    // when the test ends.
    UiServices::install(nullptr);
    EXPECT_TRUE(acted);
    // Each customer row becomes one entry: the Mobile value as the number, and the template with
    // <COL-1> replaced by Name and <COL-3> by Amount, amounts kept as the sheet's text, so "12.50"
    // and "7".
    EXPECT_EQ(app.recipients().nsListDataObject,
              (RecipientList{{"+447700900101", "Dear Anna, please pay 12.50."},
                             {"+447700900102", "Dear Ben, please pay 7."}}));
    // The wizard starts afresh the next time.
    EXPECT_EQ(wizard.step, 0);
    EXPECT_TRUE(wizard._messageEdit.isEmpty());
}

} // namespace
