/*
 * Drives the real column import window with the mouse and keyboard over the main window. The
 * twelve-sheet fixture is copied to a temporary folder, and the application and its main window
 * come up with the Qt services. Open_excel_Wnd is then called directly with a
 * RecipientImportReceiver for the application's recipients. That call is expected to return only
 * once the window has closed, so the clicks are queued beforehand through whenShown, which polls
 * for the window on a timer. Afterwards the recipient list and the main window's table must both
 * show the three numbers of the chosen sheet with the composer text.
 */
#include "app/ParvelAppDelegate.h"
#include "app/RecipientImportReceiver.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ViewRegistration.h"
#include "common/ui/QtUiServices.h"
#include "spreadsheets/Import_Excel.h"
#include "spreadsheets/ui/ImportExcelDialog.h"
#include "stores/DataFolder.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// First visible top-level ImportExcelDialog, or null when none is on the screen.
ImportExcelDialog* shownImportWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<ImportExcelDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Runs act on the column import window once it is on the screen.
void whenShown(const std::function<void(ImportExcelDialog*)>& act) {
    // Parentless timer polling every 20 ms; it stops and is deleted later once the window is
    // found, so act runs once.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (ImportExcelDialog* dialog = shownImportWindow()) {
            poll->stop();
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start(20);
}

// Clicks a tick box of the column list where a user would: on its check indicator.
void clickTickBox(QTableView* table, int row) {
    // The indicator's rectangle comes from the table's own style for the cell of row, so the click
    // lands where the current style draws the box.
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    option.rect = table->visualRect(table->model()->index(row, 0));
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        table->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

// Unlike a visible-only lookup, this matches hidden buttons too; the title is compared with '&'
// removed.
QPushButton* buttonTitled(QWidget* window, const QString& title) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->text().remove('&') == title)
            return button;
    }
    return nullptr;
}

// The desktop user interface, clicked with the mouse: the Load command's column import over
// the main window.
TEST(ImportExcelWindowTest, ImportsTheColumnTheUserTicksWithTheMouse) {
    QTemporaryDir dir;
    const QString path = dir.filePath("twelve-sheets.xlsx");
    QFile::copy(PARVEL_TEST_FIXTURES "/xlsx/twelve-sheets-libreoffice.xlsx", path);
    ParvelAppDelegate app{DataFolder(dir.filePath("share/parvel"))};
    ASSERT_TRUE(app.awakeFromNib());
    QtUiServices desktop;
    registerViews(desktop);
    UiServices::install(&desktop);
    MainWindow window(&app);
    desktop.bindView(&app, &window);
    window.show();
    // Sets the composer text that each imported entry takes as its message.
    app.textDidChange("Training moved to 6 pm.");

    bool acted = false;
    whenShown([&](ImportExcelDialog* dialog) {
        acted = true;
        EXPECT_EQ(dialog->findChild<QLineEdit*>()->text(), path);
        auto* sheets = dialog->findChild<QComboBox*>();
        EXPECT_EQ(sheets->count(), 12);
        // The first sheet is chosen when the window opens.
        EXPECT_EQ(sheets->currentText(), "Team 1");
        // The third sheet, chosen with the keyboard.
        sheets->setFocus();
        // Two Down presses from sheet 0 select sheet 2; the controller's selectedSheet follows the
        // combo box.
        QTest::keyClick(sheets, Qt::Key_Down);
        QTest::keyClick(sheets, Qt::Key_Down);
        EXPECT_EQ(app.importExcel().selectedSheet, 2);
        // The sheet is taken to have a title row, so its first row gives the column titles.
        EXPECT_TRUE(dialog->findChild<QCheckBox*>()->isChecked());

        auto* table = dialog->findChild<QTableView*>();
        // Two columns; model column 1 holds the titles, and row 1 is "Message".
        EXPECT_EQ(table->model()->rowCount(), 2);
        EXPECT_EQ(table->model()->index(1, 1).data().toString(), "Message");
        // Select All then Clear All leave nothing ticked, so the single click on row 0 makes it
        // the only selection.
        QTest::mouseClick(buttonTitled(dialog, "Select All"), Qt::LeftButton);
        QTest::mouseClick(buttonTitled(dialog, "Clear All"), Qt::LeftButton);
        clickTickBox(table, 0);
        EXPECT_EQ(app.importExcel().Get_Selection_State(0), 1);
        EXPECT_EQ(app.importExcel().Get_Selection_State(1), 0);

        // The window over the main window, as the user sees them once the wait sheet of the
        // sheet choice has gone.
        EXPECT_GT(QFileInfo(TestSupport::saveScreenshotOver(&window, dialog,
                                                            "column-import-over-main-window"))
                      .size(),
                  0);

        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    RecipientImportReceiver receiver(app.recipients());
    // Blocks while the window is open; it returns 1 after OK imports the ticked column.
    EXPECT_EQ(app.importExcel().Open_excel_Wnd(path, Import_Excel::RecipientsMode, receiver), 1);
    // Uninstalled while desktop, a local, is still alive.
    UiServices::install(nullptr);
    EXPECT_TRUE(acted);
    // The chosen sheet's three data rows, with no entry for its title row.
    ASSERT_EQ(app.recipients().nsListDataObject.size(), 3);
    EXPECT_EQ(app.recipients().nsListDataObject[0],
              (RecipientEntry{"+447700903000", "Training moved to 6 pm."}));
    auto* recipients = window.findChild<QTableView*>();
    // The main window's table may update only once events are processed, so the test waits for its
    // three rows instead of reading them at once.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return recipients->model()->rowCount() == 3; }));
}

} // namespace
