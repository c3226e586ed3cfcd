/*
 * Drives the export dialogs with real mouse clicks and keys through QTest, then checks both the
 * widgets and the controller objects behind them. ScriptedUiServices records alerts and open-file
 * requests instead of showing them. The last test installs the real QtUiServices to check that a
 * wait sheet's progress bar follows a progress call made on another thread.
 */
#include "common/ui/QtUiServices.h"
#include "common/ui/WaitSheet.h"
#include "exports/Export_Option.h"
#include "exports/Open_Export_Log.h"
#include "exports/Status_Export_Option.h"
#include "exports/ui/ExportOptionDialog.h"
#include "exports/ui/OpenExportLogDialog.h"
#include "exports/ui/StatusExportOptionDialog.h"
#include "support/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace {

using Kind = ScriptedUiServices::Kind;

// Matches on the visible label and returns null when nothing matches, which click() then fails on.
QRadioButton* radio(QWidget* dialog, const QString& label) {
    for (QRadioButton* button : dialog->findChildren<QRadioButton*>()) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

// Looks the standard button up in the dialog's button box.
QPushButton* button(QWidget* dialog, QDialogButtonBox::StandardButton which) {
    return dialog->findChild<QDialogButtonBox*>()->button(which);
}

void click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    // Clicks 8 pixels in from the left at half the height, so the point lies inside the widget
    // even when it is narrow.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
}

TEST(ExportWindows, TheFilterDialogTakesClicksAndRefusesAnEmptyChoice) {
    ScriptedUiServices ui;
    Status_Export_Option controller;
    controller.setStatuses({"Message sent successfully.", "Stopped."});
    StatusExportOptionDialog dialog(&controller, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(radio(&dialog, "All messages")->isChecked());

    click(radio(&dialog, "Sent messages only"));
    EXPECT_EQ(controller.filterChoice(), Status_Export_Option::Sent);
    EXPECT_TRUE(radio(&dialog, "Sent messages only")->isChecked());
    TestSupport::saveScreenshot(&dialog, "export-filter-dialog");

    click(button(&dialog, QDialogButtonBox::Ok));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(controller.filterChoice(), Status_Export_Option::Sent);
    // The controller keeps Sent, but the radios are back at All messages for the next showing.
    EXPECT_TRUE(radio(&dialog, "All messages")->isChecked()); // as it opens next time

    // Nothing unsent: OK says so and the dialog stays; Escape cancels.
    controller.setStatuses({"Message sent successfully."});
    dialog.show();
    // With only sent statuses, "Messages not sent" matches no record, so OK must raise the alert
    // and leave the dialog shown.
    click(radio(&dialog, "Messages not sent"));
    click(button(&dialog, QDialogButtonBox::Ok));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui.alerts(), QStringList{"\nThere is no item for selected Export Option."});
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    // Escape rejects with result 0, and the controller's choice goes back to All as well.
    EXPECT_EQ(controller.filterChoice(), Status_Export_Option::All);
}

TEST(ExportWindows, TheFormatDialogAndTheOpenFileWindowTakeClicks) {
    ScriptedUiServices ui;
    Export_Option format;
    ExportOptionDialog formatDialog(&format, nullptr);
    formatDialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&formatDialog));
    EXPECT_TRUE(radio(&formatDialog, "Text file (.txt)")->isChecked());
    click(radio(&formatDialog, "Spreadsheet (.xlsx)"));
    TestSupport::saveScreenshot(&formatDialog, "export-format-dialog");
    click(button(&formatDialog, QDialogButtonBox::Ok));
    EXPECT_EQ(formatDialog.result(), 1);
    EXPECT_EQ(format.formatChoice(), RecordExport::Format::Spreadsheet);

    Open_Export_Log open;
    open.setLastExportPath("/tmp/exports/status.xlsx");
    OpenExportLogDialog openDialog(&open, nullptr);
    openDialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&openDialog));
    auto* box = openDialog.findChild<QCheckBox*>();
    // The open checkbox starts ticked; one click unticks it and the controller sees that at once.
    EXPECT_TRUE(box->isChecked());
    click(box);
    EXPECT_FALSE(open.openTicked());
    click(button(&openDialog, QDialogButtonBox::Ok));
    EXPECT_EQ(openDialog.result(), 1);
    EXPECT_TRUE(ui.events().isEmpty()); // unticked: nothing opened
    // OK with the box unticked opens nothing, and the box is ticked again for the next showing.
    EXPECT_TRUE(box->isChecked());

    openDialog.show();
    // Shown again with the box ticked, OK asks exactly once to open the last export path.
    click(button(&openDialog, QDialogButtonBox::Ok));
    ASSERT_EQ(ui.events().size(), 1);
    EXPECT_EQ(ui.events().at(0).kind, Kind::OpenApp);
    EXPECT_EQ(ui.events().at(0).text, "/tmp/exports/status.xlsx");
}

TEST(ExportWindows, TheWaitSheetShowsTheProgressOfWorkOnAnotherThread) {
    QtUiServices services;
    // The real services are installed for this test only; they are uninstalled at its end so that
    // no later test reaches this local object.
    UiServices::install(&services);
    QWidget window;
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QObject owner;
    // Ties the owner to the window, so the wait sheet of showWait() appears inside this window.
    services.bindView(&owner, &window);

    services.showWait(&owner);
    auto* bar = window.findChild<WaitSheet*>()->findChild<QProgressBar*>();
    // A maximum of 0 is QProgressBar's busy mode.
    EXPECT_EQ(bar->maximum(), 0); // busy until told how far the work is
    // The progress call is made on another thread; the bar changes only once the GUI thread
    // handles it, so the test polls with waitUntil().
    std::thread writer([&] { services.setWaitProgress(&owner, 25000, 100000); });
    writer.join();
    EXPECT_TRUE(TestSupport::waitUntil([&] { return bar->maximum() > 0; }));
    // 25000 of 100000 is a quarter, so value times 4 equals the maximum whatever scale the bar
    // uses.
    EXPECT_EQ(bar->value() * 4, bar->maximum());
    services.hideWait(&owner);
    UiServices::install(nullptr);
}

} // namespace
