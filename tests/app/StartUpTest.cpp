/*
 * Tests how ParvelAppDelegate starts against a temporary home: the empty data layout it creates,
 * files left untouched on a second start, and a blocked folder that stops the start. Further tests
 * cover the initial option choices, the exit question, help, the wait sheet lock, and main window
 * controls writing the options a run reads. ScriptedUiServices records alerts, questions and
 * opened files and supplies scripted answers, so no real dialog waits for input.
 */
#include "app/ParvelAppDelegate.h"
#include "app/ui/MainWindow.h"
#include "stores/DataFolder.h"

#include "support/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class StartUpTest : public ::testing::Test {
protected:
    QTemporaryDir m_home;
    ScriptedUiServices m_ui;
    // The folder is nested two levels deep, so the test can check that the data folder sits at
    // share/parvel/PARVEL_DATA.
    DataFolder m_folder{m_home.filePath("share/parvel")};
};

TEST_F(StartUpTest, FirstStartCreatesTheLayoutEmpty) {
    ParvelAppDelegate app(m_folder);
    ASSERT_TRUE(app.awakeFromNib());
    // Each store file must exist, be empty, and not be readable by group or others.
    for (const QString& file : {m_folder.sentItemsFile(), m_folder.templatesFile(),
                                m_folder.appExclusionFile(), m_folder.exclusionIndexFile()}) {
        const QFileInfo info(file);
        EXPECT_TRUE(info.isFile()) << file.toStdString();
        EXPECT_EQ(info.size(), 0) << file.toStdString();
        EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    }
    EXPECT_TRUE(QFileInfo(m_folder.exclusionFolder()).isDir());
    EXPECT_EQ(QDir(m_folder.dataFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(),
              4); // three store files and the "Exclusion" folder
    EXPECT_TRUE(m_folder.dataFolder().endsWith("/share/parvel/PARVEL_DATA"));
    EXPECT_TRUE(m_ui.alerts().isEmpty());
}

TEST_F(StartUpTest, SecondStartLeavesEveryFileAsItWas) {
    {
        // This first delegate is destroyed before the files are edited, so the second start reads
        // them the way a later launch would.
        ParvelAppDelegate first(m_folder);
        ASSERT_TRUE(first.awakeFromNib());
    }
    const QByteArray sent = "0044|Hello|AP*|DX/there\n";
    // The test only compares bytes, so the content of this sent line does not matter.
    TestSupport::writeFile(m_folder.sentItemsFile(), sent);
    TestSupport::writeFile(m_folder.exclusionIndexFile(), "Staff\n");
    QFile::remove(m_folder.templatesFile()); // a lost file is made again, empty

    ParvelAppDelegate second(m_folder);
    ASSERT_TRUE(second.awakeFromNib());
    EXPECT_EQ(TestSupport::readFile(m_folder.sentItemsFile()), sent);
    EXPECT_EQ(TestSupport::readFile(m_folder.exclusionIndexFile()), "Staff\n");
    EXPECT_TRUE(QFileInfo(m_folder.templatesFile()).isFile());
    EXPECT_EQ(QFileInfo(m_folder.templatesFile()).size(), 0);
}

TEST_F(StartUpTest, AFolderThatCannotBeCreatedStopsTheStart) {
    // A plain file where the application folder's parent should be.
    TestSupport::writeFile(m_home.filePath("blocked"), "x");
    // Creating the folder beneath a regular file fails, so awakeFromNib returns false after
    // exactly one alert.
    ParvelAppDelegate app(DataFolder(m_home.filePath("blocked/parvel")));
    EXPECT_FALSE(app.awakeFromNib());
    EXPECT_EQ(m_ui.alerts(), QStringList{"\nCan not access Parvel Data file."});
}

TEST_F(StartUpTest, ChoicesAtStart) {
    ParvelAppDelegate app(m_folder);
    ASSERT_TRUE(app.awakeFromNib());
    EXPECT_EQ(app._Msg_TypeComboBox.items, (QStringList{"Notification", "Standard"}));
    // The second choice, Standard, is preselected.
    EXPECT_EQ(app._Msg_TypeComboBox.selected, 1);
    // There are 19 delayed-count entries and 32 delay entries, and the delay chooser starts
    // disabled.
    EXPECT_EQ(app._delayed_msg_count_combo.items.size(), 19);
    EXPECT_EQ(app._delayed_time_combo.items.size(), 32);
    EXPECT_FALSE(app._delayed_time_combo.enabled);
    EXPECT_EQ(app.fillButtonTitle, "Apply this\r\nmessage to\r\nlist items");
    EXPECT_EQ(app.recipients().prev_list_item, 0);
    EXPECT_EQ(app.recipients().prev_composer_msg, "");

    // Ticking delayed delivery selects the defaults and enables the choosers. Unticking clears the
    // delay selection and disables them.
    app.Delayed_Delivery_Chk(true);
    EXPECT_EQ(app._delayed_time_combo.selectedText(), " 2  Minutes");
    EXPECT_EQ(app._delayed_msg_count_combo.selectedText(), "15");
    EXPECT_TRUE(app._delayed_time_combo.enabled);
    app.Delayed_Delivery_Chk(false);
    EXPECT_EQ(app._delayed_time_combo.selected, -1);
    EXPECT_FALSE(app._delayed_msg_count_combo.enabled);
}

TEST_F(StartUpTest, ExitAsksAndFollowsTheAnswer) {
    ParvelAppDelegate app(m_folder);
    // Answers are used in order, so the first exit is declined and the second accepted. Both exits
    // ask the same question.
    m_ui.answerQuestions({false, true});
    EXPECT_FALSE(app.Exit_App());
    EXPECT_TRUE(app.Exit_App());
    EXPECT_EQ(m_ui.questions(), QStringList(2, "\nDo you really want to exit from 'TULM Parvel'?"));
}

TEST_F(StartUpTest, HelpOpensThePdfOrSaysItIsMissing) {
    ParvelAppDelegate app(m_folder);
    app.Help_Btn();
    const QString help = DataFolder::resourceFolder() + "/Help.pdf";
    // The branch depends on whether Help.pdf is present in the resource folder, so the test passes
    // either way.
    if (QFileInfo::exists(help)) {
        ASSERT_EQ(m_ui.events().size(), 1);
        EXPECT_EQ(m_ui.events()[0].kind, ScriptedUiServices::Kind::OpenApp);
        EXPECT_EQ(m_ui.events()[0].text, help);
    } else {
        EXPECT_EQ(m_ui.alerts(), QStringList{"\nHelp file does not exist!"});
    }
}

TEST_F(StartUpTest, WaitSheetLocksNumberFieldAndComposer) {
    ParvelAppDelegate app(m_folder);
    // While the wait sheet is shown, number entry is off and the composer is read-only. Hiding the
    // sheet restores both.
    app.Show_Create_Modeless();
    EXPECT_FALSE(app.numberEditEnabled);
    EXPECT_TRUE(app.composerReadOnly);
    app.Hide_Destroy_Modeless();
    EXPECT_TRUE(app.numberEditEnabled);
    EXPECT_FALSE(app.composerReadOnly);
}

TEST_F(StartUpTest, MainWindowShowsTheControllerState) {
    ParvelAppDelegate app(m_folder);
    ASSERT_TRUE(app.awakeFromNib());
    // Two recipients, one with an empty message, are set directly before the window is built.
    app.recipients().nsListDataObject = {{"+447700900001", "Meeting at 10"}, {"07700900002", ""}};
    MainWindow window(&app);
    window.show();
    // notifyChanged makes the window redraw from the controller before its palette and screenshot
    // are checked.
    app.notifyChanged();
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(241, 244, 250));
    const QString path = TestSupport::saveScreenshot(&window, "main-window");
    EXPECT_GT(QFileInfo(path).size(), 0);
}

} // namespace

namespace {

TEST(MainWindowOptions, CheckBoxesSetTheOptionsARunReads) {
    QTemporaryDir home;
    ScriptedUiServices ui;
    ParvelAppDelegate app(DataFolder(home.filePath("parvel")));
    ASSERT_TRUE(app.awakeFromNib());
    MainWindow window(&app);
    window.show();
    // Each entry pairs a check box label with the flag it must toggle. Pointers let one loop reach
    // options on both the delegate and its recipient store.
    const std::pair<QString, const bool*> boxes[] = {
        {"Skip duplicate numbers", &app.recipients()._Skip_Duplicate_Chk},
        {"Save sent items", &app._Save_Sent_Item_Chk},
        {"Save messages as templates", &app._Save_Templates_Chk},
    };
    for (const auto& [text, option] : boxes) {
        QCheckBox* box = nullptr;
        for (QCheckBox* candidate : window.findChildren<QCheckBox*>()) {
            if (candidate->text() == text)
                box = candidate;
        }
        ASSERT_NE(box, nullptr) << text.toStdString();
        ASSERT_TRUE(box->isEnabled()) << text.toStdString();
        // Two clicks test both directions: ticking sets the flag and unticking clears it.
        box->click();
        EXPECT_TRUE(*option) << text.toStdString();
        box->click();
        EXPECT_FALSE(*option) << text.toStdString();
    }

    // The delayed-delivery choosers: what the user picks is what a run reads.
    app.Delayed_Delivery_Chk(true);
    QList<QComboBox*> combos;
    // The two delayed choosers are found by item count, since they have no label text. This works
    // only while no other combo box has either count.
    for (QComboBox* combo : window.findChildren<QComboBox*>()) {
        if (combo->count() == ParvelAppDelegate::DelayedTimeItems.size() ||
            combo->count() == ParvelAppDelegate::DelayedCountItems.size())
            combos << combo;
    }
    ASSERT_EQ(combos.size(), 2);
    // Index 2 in each chooser reads back through the delegate as count 3 and a delay of 15
    // Seconds.
    for (QComboBox* combo : combos)
        combo->setCurrentIndex(2);
    EXPECT_EQ(app._delayed_msg_count_combo.selectedText(), "3");
    EXPECT_EQ(app._delayed_time_combo.selectedText(), "15 Seconds");
}

} // namespace
