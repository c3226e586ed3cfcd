/*
 * Checks that the Help menu's About entry opens a message box naming the build's version. The box
 * runs its own modal loop, so a polling timer inspects, screenshots and accepts it from inside
 * that loop, and the test checks the captured text afterwards.
 */
#include "ParvelRelease.h"
#include "app/ParvelAppDelegate.h"
#include "app/ui/MainWindow.h"
#include "stores/DataFolder.h"

#include "support/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Scans every top-level menu's actions for an exact text match and returns nullptr when none
// matches. Each menu bar action must carry a menu, because menu() is used without a check.
QAction* menuAction(QMainWindow& window, const QString& text) {
    for (QAction* menu : window.menuBar()->actions()) {
        for (QAction* action : menu->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

TEST(AboutBox, HelpMenuShowsTheBuildsVersion) {
    QTemporaryDir home;
    ScriptedUiServices ui;
    ParvelAppDelegate app(DataFolder(home.filePath("parvel")));
    ASSERT_TRUE(app.awakeFromNib());
    MainWindow window(&app);
    window.show();
    QAction* about = menuAction(window, "About Parvel");
    ASSERT_NE(about, nullptr);

    // The box is modal: read and close it from the event loop it runs.
    QString shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            TestSupport::saveScreenshot(box, "about-box");
            box->accept();
        }
    });
    // The timer polls every 10 ms. trigger returns only after the box is accepted, so the check
    // below sees the captured text.
    poll.start(10);
    about->trigger();
    EXPECT_TRUE(shown.contains(QLatin1String("Parvel ") + QLatin1String(ParvelVersion)))
        << shown.toStdString();
}

} // namespace
