/*
 * Tests the main window's exclusion check box and the exclusion wizard against a temporary data
 * folder. The fixture writes three lists, an index naming them, and an applied file naming Staff
 * and Team. Ticking the box therefore loads the numbers of those two lists in applied-file order.
 * The tests check lookups, the refusal of a typed number, and that saving a new applied selection
 * in the wizard reloads the numbers.
 */
#include "app/ParvelAppDelegate.h"
#include "app/ui/MainWindow.h"
#include "stores/DataFolder.h"
#include "stores/ExclusionLists.h"
#include "stores/Exclusion_Wizard.h"

#include "support/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ExclusionCheckBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_app.awakeFromNib());
        // Each list is stored as its name plus .TULM in the exclusion folder. Old is in the index
        // but not applied.
        TestSupport::writeFile(m_folder.exclusionIndexFile(), "Staff\nTeam\nOld\n");
        // The spaces, the blank line and the repeated 0611 show how lines are read: spaces are
        // trimmed, blank lines dropped and duplicates kept.
        TestSupport::writeFile(m_folder.exclusionFolder() + "/Staff.TULM", " 0611 \n+4420\n");
        TestSupport::writeFile(m_folder.exclusionFolder() + "/Team.TULM", "0622\n\n0611\n");
        TestSupport::writeFile(m_folder.exclusionFolder() + "/Old.TULM", "0699\n");
        TestSupport::writeFile(m_folder.appExclusionFile(), "Staff\nTeam\n");
    }
    // Returns a reference into the delegate's recipient store, so each call sees the current
    // contents.
    const QStringList& numbers() { return m_app.recipients().nsExclusionListDataObject; }

    QTemporaryDir m_home;
    ScriptedUiServices m_ui;
    DataFolder m_folder{m_home.filePath("parvel")};
    ParvelAppDelegate m_app{m_folder};
};

TEST_F(ExclusionCheckBoxTest, TheBoxFillsTheNumbersOfTheAppliedListsAndUntickingKeepsThem) {
    // Filling with the box unticked reads nothing.
    m_app.Fill_Exclusion_Num_List();
    EXPECT_TRUE(numbers().isEmpty()) << "unticked, nothing is read";

    MainWindow window(&m_app);
    QCheckBox* box = nullptr;
    for (QCheckBox* candidate : window.findChildren<QCheckBox*>()) {
        if (candidate->text() == "Apply exclusion lists")
            box = candidate;
    }
    ASSERT_TRUE(box && box->isEnabled());
    box->click();
    EXPECT_TRUE(m_app.recipients()._Exclusion_Chk);
    // Staff's numbers come before Team's, and 0611 appears twice.
    EXPECT_EQ(numbers(), (QStringList{"0611", "+4420", "0622", "0611"}));

    // Exact equality: no cleaning, "+" and "00" differ.
    const std::pair<QString, bool> lookups[] = {
        {"0611", true},  {"+4420", true},  {"004420", false}, {" 0611", false},
        {"0699", false}, {"06 11", false}, {"", false},
    };
    for (const auto& [number, excluded] : lookups)
        EXPECT_EQ(m_app.Check_Exclusion_Number(number), excluded) << number.toStdString();
    // A typed number is refused while the box is ticked.
    m_app.controlTextDidChange("0622");
    // Add_Number raises an alert and leaves the recipient list empty when the typed number is
    // excluded.
    m_app.Add_Number();
    EXPECT_EQ(m_ui.alerts().last(), "\nEntered number is in exclusion list.");
    EXPECT_TRUE(m_app.recipients().nsListDataObject.isEmpty());

    box->click();
    EXPECT_FALSE(m_app.recipients()._Exclusion_Chk);
    EXPECT_EQ(numbers().size(), 4) << "unticking leaves the numbers as they are";
    TestSupport::saveScreenshot(&window, "main-window-exclusion-box");
}

TEST_F(ExclusionCheckBoxTest, SavingInTheWizardRefreshesTheNumbersInForce) {
    m_app.Exclusion_Chk(true);
    ASSERT_EQ(numbers().size(), 4);
    // As many numbers as before but other ones: the index must follow.
    m_ui.setModalHandler([&](QObject* controller) {
        auto* wizard = qobject_cast<Exclusion_Wizard*>(controller);
        wizard->Remove_All_List_Btn();
        wizard->setSelectedAvailable({2});
        wizard->Add_List_Btn();
        m_ui.answerQuestions({true});
        wizard->Save_Applied_Btn();
        wizard->Cancel_Btn();
        return wizard->resultCode();
    });
    // Old is rewritten before the wizard opens, so the reload after saving reads the new contents.
    TestSupport::writeFile(m_folder.exclusionFolder() + "/Old.TULM", "0699\n0698\n0697\n0696\n");
    m_app.View_ExclusionWizrd_Btn();
    EXPECT_EQ(TestSupport::readFile(m_folder.appExclusionFile()), "Old\n");
    EXPECT_EQ(numbers(), (QStringList{"0699", "0698", "0697", "0696"}));
    EXPECT_TRUE(m_app.Check_Exclusion_Number("0696"));
    EXPECT_FALSE(m_app.Check_Exclusion_Number("0611"));
}

} // namespace
