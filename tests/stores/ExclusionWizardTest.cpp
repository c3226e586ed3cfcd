/*
 * Drives the exclusion wizard the way its window would: through its button slots, its text and
 * selection setters, and the fields it exposes. The scripted UI services record alerts and
 * questions, answer questions from a queue or a default, and run each modal window through a
 * handler that returns its result code. The fixture prepares a data folder in a temporary home and
 * counts each time the wizard reports changed exclusion numbers. The tests move between the lists,
 * name and numbers screens and check the alerts and questions raised and the index, applied and
 * number files written. They also check numbers loaded from text, CSV, RTF and workbook files, and
 * the text and workbook exports.
 */
#include "stores/Exclusion_Wizard.h"

#include "exports/Open_Export_Log.h"
#include "spreadsheets/Import_Excel.h"
#include "stores/Update_Ex_Num.h"
#include "support/BlockedWrites.h"
#include "support/OpenpyxlReadBack.h"
#include "support/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Screen = Exclusion_Wizard::Screen;

// The exact question Finish asks before saving, with its leading line break and no question mark;
// tests compare questions() against it unchanged.
const QString Continue = "\nAre you sure you want to continue";

// m_home is declared before m_folder and m_wizard, because the folder takes a path inside it and
// the wizard is built over the folder.
class ExclusionWizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder.ensureDataFiles();
        // Each report of changed exclusion numbers bumps m_refreshes, so tests can count the saves
        // that reached disk.
        m_wizard.setExclusionNumbersChanged([this] { ++m_refreshes; });
        // The modal run: the window stays open while the test presses buttons.
        m_ui.setModalHandler([](QObject*) { return 1; });
    }

    // The alerts as the wizard worded them, without the line break every alert starts with.
    QStringList alerts() const {
        QStringList texts = m_ui.alerts();
        for (QString& text : texts)
            text.remove(0, text.startsWith(u'\n') ? 1 : 0);
        return texts;
    }
    QByteArray file(const QString& relative) const {
        return TestSupport::readFile(m_folder.dataFolder() + "/" + relative);
    }
    void writeFile(const QString& relative, const QByteArray& bytes) const {
        TestSupport::writeFile(m_folder.dataFolder() + "/" + relative, bytes);
    }
    QString writeInput(const QString& name, const QByteArray& bytes) const {
        const QString path = m_home.filePath(name);
        TestSupport::writeFile(path, bytes);
        return path;
    }
    // A new list through the name screen; the number screen is left open.
    void startNewList(const QString& name) {
        m_wizard.AddNew_Btn();
        m_wizard.setListNameText(name);
        m_wizard.OnContinue();
    }
    void typeNumber(const QString& number) {
        // Sets the field directly rather than through setNumberText, so the 20-character cut does
        // not apply and over-long input reaches the check in Add_Number_Btn.
        m_wizard.numberText = number;
        m_wizard.Add_Number_Btn();
    }
    void selectAvailable(const QString& name) {
        // Selects by row in the available list, looked up by name; indexOf gives -1 for a name
        // that is not there.
        m_wizard.setSelectedAvailable({int(m_wizard.m_exclusion_list_Data().indexOf(name))});
    }
    void loadFile(const QString& path) {
        m_wizard.setFilePath(path);
        m_wizard.Load_File_Btn();
        // The wizard sets loadingFile while a load runs; this polls until it clears before any
        // result is checked.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !m_wizard.loadingFile; }));
    }

    QTemporaryDir m_home;
    ScriptedUiServices m_ui;
    DataFolder m_folder{m_home.filePath("parvel")};
    Exclusion_Wizard m_wizard{m_folder};
    int m_refreshes = 0;
};

TEST_F(ExclusionWizardTest, TypedNumberAcceptance) {
    startNewList("Staff");
    struct Case {
        QString typed;
        QString alert; // empty: accepted
        QString stored;
    };
    // Spaces and hyphens are dropped before the check, and a plus is allowed only in front. The
    // limit is 20 characters counting the plus: 20 digits pass and 21 fail, while + with 19 digits
    // passes and + with 20 fails. Cases run in order against one list, so "0611111111" repeats the
    // cleaned "0611-111 111".
    const Case cases[] = {
        {" +44 20-7946 0000 ", "", "+442079460000"},
        {"0611-111 111", "", "0611111111"},
        {"0611111111", "Entered number already exists.", ""},
        {"+442079460000", "Entered number already exists.", ""},
        {"00442079460000", "", "00442079460000"}, // "+" and "00" are different numbers
        {"44+2079", "Please enter a valid phone number.", ""},
        {"++44", "Please enter a valid phone number.", ""},
        {"", "Please enter a valid phone number.", ""},
        {" - ", "Please enter a valid phone number.", ""},
        {"0611a", "Please enter a valid phone number.", ""},
        {"12345678901234567890", "", "12345678901234567890"},
        {"123456789012345678901", "Please enter a valid phone number.", ""},
        {"+1234567890123456789", "", "+1234567890123456789"},
        {"+12345678901234567890", "Please enter a valid phone number.", ""},
    };
    QStringList expected;
    for (const Case& c : cases) {
        m_ui.clear();
        typeNumber(c.typed);
        if (c.alert.isEmpty()) {
            // Only accepted numbers go into expected, in typing order, in the form they are
            // stored.
            expected << c.stored;
            EXPECT_TRUE(alerts().isEmpty()) << c.typed.toStdString();
            EXPECT_TRUE(m_wizard.numberText.isEmpty()) << "the field is cleared";
        } else {
            EXPECT_EQ(alerts(), QStringList{c.alert}) << c.typed.toStdString();
            EXPECT_EQ(m_wizard.numberText, c.typed) << "a refused number stays in the field";
        }
    }
    EXPECT_EQ(m_wizard.m_ex_num_list_Data(), expected);
    EXPECT_EQ(m_wizard.totalNumbers, QString("Total Numbers : %1").arg(expected.size()));
    // back_flag marks numbers that have not been saved yet; later tests show a successful Finish
    // clears it and a failed one keeps it.
    EXPECT_TRUE(m_wizard.back_flag);

    // The fields are cut while typed: numbers to 20 characters, names to 50.
    m_wizard.setNumberText(QString(25, u'1'));
    EXPECT_EQ(m_wizard.numberText, QString(20, u'1'));
    m_wizard.setNewNameText(QString(60, u'n'));
    EXPECT_EQ(m_wizard.newListName, QString(50, u'n'));
    m_wizard.setListNameText(QString(51, u'm'));
    EXPECT_EQ(m_wizard.listName, QString(50, u'm'));
}

TEST_F(ExclusionWizardTest, NewListNamesAndFinish) {
    // The index is written before the window opens, so the available list starts with Staff.
    writeFile("Exclusion/ExListIndex.TULM", "Staff\n");
    m_wizard.Open_Exclusion_Wnd();
    EXPECT_EQ(m_wizard.screen, Screen::Lists);
    EXPECT_FALSE(m_wizard.finishVisible);
    m_wizard.AddNew_Btn();
    EXPECT_EQ(m_wizard.screen, Screen::Name);
    EXPECT_EQ(m_wizard.introText, Exclusion_Wizard::NameIntroText);
    // A name of only spaces trims to empty, and the reserved name has its own wording. Invalid and
    // path-like names share one alert, and an existing name gets another. No refusal changes the
    // screen or the index file.
    const std::pair<QString, QString> refused[] = {
        {"   ", "Please enter exclusion list name."},
        {"ExListIndex", "Please enter the another name."},
        {"Team:A", "Please enter a valid name."},
        {"../x", "Please enter a valid name."},
        {"a/b", "Please enter a valid name."},
        {"Staff", "Entered exclusion list name already exists."},
    };
    for (const auto& [name, alert] : refused) {
        m_ui.clear();
        m_wizard.setListNameText(name);
        m_wizard.OnContinue();
        EXPECT_EQ(alerts(), QStringList{alert}) << name.toStdString();
        EXPECT_EQ(m_wizard.screen, Screen::Name);
    }
    EXPECT_EQ(file("Exclusion/ExListIndex.TULM"), "Staff\n");

    // The name is trimmed before use, so currentListName is Team.
    m_wizard.setListNameText("  Team  ");
    m_wizard.OnContinue();
    ASSERT_EQ(m_wizard.screen, Screen::Numbers);
    EXPECT_EQ(m_wizard.currentListName, "Team");
    EXPECT_TRUE(m_wizard.finishVisible);

    m_ui.clear();
    m_wizard.Finish_Btn();
    EXPECT_EQ(alerts(), QStringList{"Exclusion number list is empty."});

    typeNumber("0611");
    typeNumber("+4420");
    // Answering No to the confirmation keeps the numbers screen open and writes no number file.
    m_ui.answerQuestions({false});
    m_wizard.Finish_Btn();
    EXPECT_EQ(m_wizard.screen, Screen::Numbers) << "No keeps the list on the screen";
    EXPECT_FALSE(QFileInfo::exists(m_folder.exclusionFolder() + "/Team.TULM"));

    m_ui.clear();
    m_ui.answerQuestions({true});
    m_wizard.Finish_Btn();
    // After Yes, the new list is added to the end of the index and its numbers are written in
    // typing order. The wizard then goes back to the lists screen, clears its numbers and reports
    // one change.
    EXPECT_EQ(m_ui.questions(), QStringList{Continue});
    EXPECT_EQ(file("Exclusion/ExListIndex.TULM"), "Staff\nTeam\n");
    EXPECT_EQ(file("Exclusion/Team.TULM"), "0611\n+4420\n");
    EXPECT_EQ(m_wizard.m_exclusion_list_Data(), (QStringList{"Staff", "Team"}));
    EXPECT_EQ(m_wizard.screen, Screen::Lists);
    EXPECT_EQ(m_wizard.introText, Exclusion_Wizard::ListsIntroText);
    EXPECT_TRUE(m_wizard.m_ex_num_list_Data().isEmpty());
    EXPECT_FALSE(m_wizard.back_flag);
    EXPECT_EQ(m_refreshes, 1);
}

TEST_F(ExclusionWizardTest, UpdatingRenamingAndTheNumberDialog) {
    writeFile("Exclusion/ExListIndex.TULM", "Staff\nTeam\n");
    writeFile("AppExclusion.TULM", "Team\n");
    writeFile("Exclusion/Team.TULM", "0611\n0622\n0633\n");
    m_wizard.Open_Exclusion_Wnd();

    // Update alerts when no row is selected, and again when two rows are.
    m_wizard.Update_Btn();
    EXPECT_EQ(alerts(), QStringList{"Please select a record from the available list to continue."});
    m_wizard.setSelectedAvailable({0, 1});
    m_ui.clear();
    m_wizard.Update_Btn();
    EXPECT_EQ(alerts(), QStringList{"Please select only one record to update."});

    // A list in the index without a number file gets an empty one.
    selectAvailable("Staff");
    m_wizard.Update_Btn();
    EXPECT_EQ(m_wizard.screen, Screen::Numbers);
    EXPECT_TRUE(QFileInfo::exists(m_folder.exclusionFolder() + "/Staff.TULM"));
    EXPECT_EQ(m_wizard.Prev_Index, 0);
    m_wizard.Back_Btn();
    EXPECT_EQ(m_wizard.screen, Screen::Lists);

    // From the applied list.
    m_wizard.setSelectedApplied({0});
    m_wizard.Update_By_Applied_List();
    ASSERT_EQ(m_wizard.screen, Screen::Numbers);
    // Updating from the applied list loads Team's saved numbers from its file.
    EXPECT_EQ(m_wizard.updateStep, 3);
    EXPECT_EQ(m_wizard.m_ex_num_list_Data(), (QStringList{"0611", "0622", "0633"}));
    EXPECT_EQ(m_wizard.Prev_Index, 3);

    // The update dialog: a duplicate, an invalid number, then a good one.
    m_ui.clear();
    // Row 1 holds 0622; the dialog receives it with the row text "2", counted from one.
    m_wizard.setSelectedNumbers({1});
    QStringList dialogAlerts;
    // The handler plays the user. Each refused OK raises one alert and leaves the dialog open to
    // try again. The last entry is trimmed and replaces row 1, and the dialog's own result code is
    // returned as the modal result.
    m_ui.setModalHandler([&](QObject* controller) {
        auto* dialog = qobject_cast<Update_Ex_Num*>(controller);
        EXPECT_EQ(dialog->m_number, "0622");
        EXPECT_EQ(dialog->m_row_index, "2");
        dialog->setNumberText("0633");
        dialog->OKPressed();
        dialog->setNumberText("06x");
        dialog->OKPressed();
        dialog->setNumberText("0622"); // its own number again is no duplicate
        dialog->setNumberText(" 0644 ");
        dialog->OKPressed();
        dialogAlerts = alerts();
        return dialog->resultCode();
    });
    m_wizard.Update_Number_Btn();
    EXPECT_EQ(dialogAlerts, (QStringList{"Entered number already exists.",
                                         "Please enter a valid phone number."}));
    EXPECT_EQ(m_wizard.m_ex_num_list_Data(), (QStringList{"0611", "0644", "0633"}));

    // Removing rows 0 and 2 leaves one number, and the selection moves to row 0, the only row
    // left.
    m_wizard.setSelectedNumbers({0, 2});
    m_wizard.Remove_Number_Btn();
    EXPECT_EQ(m_wizard.m_ex_num_list_Data(), QStringList{"0644"});
    EXPECT_EQ(m_wizard.selectedNumbers, QList<int>{0});
    EXPECT_EQ(m_wizard.totalNumbers, "Total Numbers : 1");

    // Renaming an existing list moves its file and renames it in both index files.
    m_ui.clear();
    m_wizard.setNewNameText("Staff");
    // Staff is already in the index, so the new name is refused with an alert.
    m_wizard.Update_ex_list_Name_Btn();
    EXPECT_EQ(alerts(), QStringList{"Entered exclusion list name already exists."});
    m_wizard.setNewNameText("Office");
    m_ui.answerQuestions({true});
    // The rename is written to disk at once, but the edited numbers are not. The file moves with
    // its three old numbers, Team becomes Office in place in both index files, and the wizard's
    // applied list follows.
    m_wizard.Update_ex_list_Name_Btn();
    EXPECT_EQ(file("Exclusion/ExListIndex.TULM"), "Staff\nOffice\n");
    EXPECT_EQ(file("AppExclusion.TULM"), "Office\n");
    EXPECT_FALSE(QFileInfo::exists(m_folder.exclusionFolder() + "/Team.TULM"));
    EXPECT_EQ(file("Exclusion/Office.TULM"), "0611\n0622\n0633\n") << "numbers not saved yet";
    EXPECT_EQ(m_wizard.currentListName, "Office");
    EXPECT_EQ(m_wizard.m_applied_axclusion_list_Data(), QStringList{"Office"});

    // Finish then writes the edited numbers into the renamed file and reports one change.
    m_ui.answerQuestions({true});
    m_wizard.Finish_Btn();
    EXPECT_EQ(file("Exclusion/Office.TULM"), "0644\n");
    EXPECT_EQ(m_wizard.screen, Screen::Lists);
    EXPECT_EQ(m_refreshes, 1);
}

// A list that has not been saved has no file yet. Renaming it only changes currentListName, with a
// question worded without the leading line break. The index stays empty, and Finish later saves
// only under the new name.
TEST_F(ExclusionWizardTest, RenamingANewListTouchesNoFile) {
    startNewList("Draft");
    typeNumber("0611");
    m_wizard.setNewNameText("Final");
    m_ui.answerQuestions({true});
    m_wizard.Update_ex_list_Name_Btn();
    EXPECT_EQ(m_ui.questions(), QStringList{"Are you sure you want to continue?"});
    EXPECT_EQ(m_wizard.currentListName, "Final");
    EXPECT_EQ(file("Exclusion/ExListIndex.TULM"), "");
    m_ui.answerQuestions({true});
    m_wizard.Finish_Btn();
    EXPECT_EQ(file("Exclusion/ExListIndex.TULM"), "Final\n");
    EXPECT_EQ(file("Exclusion/Final.TULM"), "0611\n");
    EXPECT_FALSE(QFileInfo::exists(m_folder.exclusionFolder() + "/Draft.TULM"));
}

TEST_F(ExclusionWizardTest, AppliedListsAndDeleting) {
    writeFile("Exclusion/ExListIndex.TULM", "A\nB\nC\n");
    writeFile("Exclusion/A.TULM", "0611\n");
    writeFile("Exclusion/B.TULM", "0622\n");
    m_wizard.Open_Exclusion_Wnd();
    struct Step {
        std::function<void()> action;
        QString alert;
        QStringList applied;
    };
    auto& w = m_wizard;
    // The steps share state. Selecting rows 0 and 1 while B is applied adds only A, after B, with
    // no alert, while selecting B alone is refused. Add All appends the rest in index order.
    // Removing rows 2 and 0 of B, A, C leaves A.
    const Step steps[] = {
        {[&] { w.Remove_List_Btn(); }, "Exclude when sending SMS list is empty.", {}},
        {[&] { w.Remove_All_List_Btn(); }, "Exclude when sending SMS list is empty.", {}},
        {[&] { w.Add_List_Btn(); },
         "Please select a record from the available list to continue.",
         {}},
        {[&] { w.setSelectedAvailable({1}), w.Add_List_Btn(); }, "", {"B"}},
        {[&] { w.setSelectedAvailable({1}), w.Add_List_Btn(); },
         "Selected list is already in use.",
         {"B"}},
        {[&] {
             w.setSelectedAvailable({0, 1}), w.Add_List_Btn();
         },
         "",
         {"B", "A"}},
        {[&] { w.Add_All_List_Btn(); }, "", {"B", "A", "C"}},
        {[&] { w.Add_All_List_Btn(); }, "All available lists are already in use.", {"B", "A", "C"}},
        {[&] { w.setSelectedApplied({}), w.Remove_List_Btn(); },
         "Please select a record from Exclude when sending SMS list to continue.",
         {"B", "A", "C"}},
        {[&] {
             w.setSelectedApplied({2, 0}), w.Remove_List_Btn();
         },
         "",
         {"A"}},
        {[&] { w.Remove_All_List_Btn(); }, "", {}},
        {[&] { w.Add_All_List_Btn(); }, "", {"A", "B", "C"}},
    };
    for (const Step& step : steps) {
        m_ui.clear();
        step.action();
        EXPECT_EQ(alerts(), step.alert.isEmpty() ? QStringList() : QStringList{step.alert});
        EXPECT_EQ(w.m_applied_axclusion_list_Data(), step.applied) << step.alert.toStdString();
    }
    // update_app_ex marks applied changes that have not been saved.
    EXPECT_TRUE(w.update_app_ex);
    EXPECT_EQ(file("AppExclusion.TULM"), "") << "nothing saved before Save";

    m_ui.answerQuestions({true});
    // Save asks first, then writes the applied order A, B, C, clears the flag and reports one
    // change.
    w.Save_Applied_Btn();
    EXPECT_EQ(file("AppExclusion.TULM"), "A\nB\nC\n");
    EXPECT_FALSE(w.update_app_ex);
    EXPECT_EQ(m_refreshes, 1);

    // Deleting an applied list takes it out of both arrays and both files, with its numbers.
    m_ui.clear();
    // Rows 0 and 2 are A and C. C never had a number file, yet the delete goes through: A's file
    // is removed and B's is left as it was.
    w.setSelectedAvailable({0, 2});
    m_ui.answerQuestions({true});
    w.Delete_Btn();
    EXPECT_EQ(m_ui.questions(),
              QStringList{"\nAre you sure you want delete the selected available list?"});
    EXPECT_EQ(w.m_exclusion_list_Data(), QStringList{"B"});
    EXPECT_EQ(w.m_applied_axclusion_list_Data(), QStringList{"B"});
    EXPECT_EQ(file("Exclusion/ExListIndex.TULM"), "B\n");
    EXPECT_EQ(file("AppExclusion.TULM"), "B\n");
    EXPECT_FALSE(QFileInfo::exists(m_folder.exclusionFolder() + "/A.TULM"));
    EXPECT_EQ(file("Exclusion/B.TULM"), "0622\n");

    // Cancel with unsaved applied lists asks, and Yes saves them.
    w.Remove_All_List_Btn();
    m_ui.clear();
    m_ui.answerQuestions({true});
    int closed = -1;
    QObject::connect(&w, &Exclusion_Wizard::finished, [&](int code) { closed = code; });
    w.Cancel_Btn();
    EXPECT_EQ(m_ui.questions(),
              QStringList{"\nYou have made changes in 'Exclude when sending SMS' list that have "
                          "not been saved yet.\n\nDo you want to save the changes?"});
    EXPECT_EQ(file("AppExclusion.TULM"), "");
    EXPECT_EQ(closed, 0);
}

TEST_F(ExclusionWizardTest, BackAndCancelAskAboutUnsavedNumbers) {
    const QString question = "\nYou have made changes in exclusion number list that have not "
                             "been saved yet.\n\nDo you want to save the changes?";
    startNewList("Team");
    typeNumber("0611");
    m_ui.answerQuestions({false});
    // No sends the new list back to its name screen unsaved; the file written later holds only
    // 0622, so 0611 was dropped.
    m_wizard.Back_Btn();
    EXPECT_EQ(m_ui.questions(), QStringList{question});
    EXPECT_EQ(m_wizard.screen, Screen::Name) << "a new list goes back to its name";
    m_wizard.OnContinue();
    typeNumber("0622");

    // Yes runs Finish.
    m_ui.clear();
    // Cancel asks about the unsaved numbers, and Yes runs Finish, which asks its own confirmation,
    // so both answers are queued.
    m_ui.answerQuestions({true, true});
    int closed = -1;
    QObject::connect(&m_wizard, &Exclusion_Wizard::finished, [&](int code) { closed = code; });
    m_wizard.Cancel_Btn();
    EXPECT_EQ(m_ui.questions(), (QStringList{question, Continue}));
    EXPECT_EQ(file("Exclusion/Team.TULM"), "0622\n");
    EXPECT_EQ(closed, 0);
}

TEST_F(ExclusionWizardTest, LoadingNumberFiles) {
    startNewList("Team");
    // This typed number makes the later copies of 0611111111 duplicates.
    typeNumber("0611111111");
    struct Case {
        QString name;
        QByteArray bytes;
        QStringList added;
        QString alert;
    };
    // Text lines are cleaned as typed numbers are, and lines that are not numbers are dropped. CSV
    // fields split on commas across CR and CRLF lines, and file extensions match in any case. When
    // a load adds nothing, because the file is empty, all duplicates or has no numbers,
    // NothingLoadedText is raised. No spreadsheet import is set in this fixture, and the workbook
    // gets the invalid-file alert.
    const Case cases[] = {
        {"plain.txt",
         "0622 222-222\n0611111111\n+33 1\nnot a number\n{0644}\n\n+3+3\n",
         {"0622222222", "+331", "0644"},
         ""},
        {"nocomma.csv", "Name\rAddress\r", {}, Exclusion_Wizard::NothingLoadedText},
        {"fields.CSV", "0677,name,\\0688\r\n0699, 0611111111\r", {"0677", "0688", "0699"}, ""},
        {"empty.txt", "", {}, Exclusion_Wizard::NothingLoadedText},
        {"dups.txt", "0611111111\n0622222222\n", {}, Exclusion_Wizard::NothingLoadedText},
        {"list.RTF", "{\\rtf1\\ansi 0700\\par 0711\\par}", {"0700", "0711"}, ""},
        // Workbooks are not read yet: refused before anything is read.
        {"book.xlsx", "PK\x03\x04 0722\n", {}, "Please select a valid file."},
    };
    QStringList expected = m_wizard.m_ex_num_list_Data();
    for (const Case& c : cases) {
        m_ui.clear();
        loadFile(writeInput(c.name, c.bytes));
        expected << c.added;
        EXPECT_EQ(m_wizard.m_ex_num_list_Data(), expected) << c.name.toStdString();
        EXPECT_EQ(alerts(), c.alert.isEmpty() ? QStringList() : QStringList{c.alert})
            << c.name.toStdString();
    }
    m_ui.clear();
    m_wizard.setFilePath(m_home.filePath("missing.txt"));
    // Called directly rather than through loadFile, so the alert is checked straight after the
    // call.
    m_wizard.Load_File_Btn();
    EXPECT_EQ(alerts(), QStringList{"Please select a valid file."});
}

TEST_F(ExclusionWizardTest, ExportedText) {
    startNewList("Team");
    m_ui.clear();
    m_wizard.Export_Number_Btn();
    EXPECT_EQ(alerts(), QStringList{"Exclusion number list is empty."});
    typeNumber("0611");
    typeNumber("+4420");
    // A name with no extension gets .txt added, and out.txt is kept. out.TXT is not taken as text
    // and becomes out.TXT.txt. The first two both write out.txt, with the same content.
    for (const QString& chosen : {QString("out"), QString("out.txt"), QString("out.TXT")}) {
        m_ui.setSaveFile(m_home.filePath(chosen));
        m_wizard.Export_Number_Btn();
    }
    // Header: a 76-character rule, a blank line, a title framed by tabs, a blank line and another
    // rule, then one number per line.
    const QByteArray rule(76, '=');
    const QByteArray expected =
        rule + "\n\n\t\t\t[ Parvel - Exclusion Number List ]\t\t\t\n\n" + rule + "\n0611\n+4420\n";
    EXPECT_EQ(TestSupport::readFile(m_home.filePath("out.txt")), expected);
    EXPECT_EQ(TestSupport::readFile(m_home.filePath("out.TXT.txt")), expected);
}

TEST_F(ExclusionWizardTest, WorkbookColumnsLoadThroughTheColumnImport) {
    Import_Excel import;
    // Workbooks are handed to this column import window, which the handler below plays.
    m_wizard.setSpreadsheetImport(&import);
    const QString wide = m_home.filePath("wide.xlsx");
    ASSERT_TRUE(QFile::copy(PARVEL_TEST_FIXTURES "/xlsx/wide-30-columns-openpyxl.xlsx", wide));
    startNewList("Wide");
    typeNumber("447700900003"); // the workbook's copy is a duplicate
    QStringList modes;
    // Other modal windows return 1. The import window is told to take column 0, and its own result
    // code is returned. Load_Mode_str records the mode it was opened in.
    m_ui.setModalHandler([&](QObject* controller) {
        auto* window = qobject_cast<Import_Excel*>(controller);
        if (!window)
            return 1;
        modes << window->Load_Mode_str;
        window->setColumnState(0, true); // numbers stored as number cells
        window->OKPressed();
        return window->resultCode();
    });
    m_ui.clear();
    loadFile(wide);
    // Rows 12 to 14 are absent from the sheet; the title "Col1" is no number.
    const QStringList expected = {"447700900003", "447700900002", "447700900004", "447700900005",
                                  "447700900006", "447700900007", "447700900008", "447700900009",
                                  "447700900010", "447700900011", "447700900015"};
    EXPECT_EQ(m_wizard.m_ex_num_list_Data(), expected);
    EXPECT_EQ(m_wizard.totalNumbers, "Total Numbers : 11");
    EXPECT_TRUE(m_wizard.back_flag);
    EXPECT_TRUE(alerts().isEmpty()) << alerts().join('|').toStdString();

    // The same column again adds nothing, and the user hears why.
    loadFile(wide);
    EXPECT_EQ(m_wizard.m_ex_num_list_Data(), expected);
    EXPECT_EQ(alerts(), QStringList{Exclusion_Wizard::NothingLoadedText});
    EXPECT_EQ(modes, (QStringList{"EX", "EX"}));

    // Finish saves them as typed ones are saved.
    m_ui.setDefaultAnswer(true);
    m_wizard.Finish_Btn();
    EXPECT_EQ(file("Exclusion/Wide.TULM"), (expected.join('\n') + '\n').toUtf8());
}

TEST_F(ExclusionWizardTest, ExportedWorkbookReadsBackAndTheFileIsOffered) {
    startNewList("Team");
    typeNumber("0611");
    typeNumber("+4420 7946");
    QStringList offered;
    // Each export offers its file through an export-log window; the handler collects the path each
    // offer carries.
    m_ui.setModalHandler([&](QObject* controller) {
        if (auto* open = qobject_cast<Open_Export_Log*>(controller))
            offered << open->lastExportPath();
        return 1;
    });
    // Only a lower-case "xlsx" makes a workbook; any other name is a text file.
    for (const QString& chosen : {QString("team.xlsx"), QString("team.XLSX")}) {
        m_ui.setSaveFile(m_home.filePath(chosen));
        m_wizard.Export_Number_Btn();
    }
    // team.XLSX is not taken as a workbook name, so the text export adds .txt.
    EXPECT_EQ(offered,
              (QStringList{m_home.filePath("team.xlsx"), m_home.filePath("team.XLSX.txt")}));
    const OpenpyxlSheet sheet = OpenpyxlSheet::read(m_home.filePath("team.xlsx"));
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    // A header row, then the numbers as stored; the space was removed when the number was typed.
    EXPECT_EQ(sheet.values(), (QList<QStringList>{{"Exclusion Number"}, {"0611"}, {"+44207946"}}));
    EXPECT_EQ(sheet.rows[1][0].type, "s"); // a leading zero survives as text
    EXPECT_TRUE(TestSupport::readFile(m_home.filePath("team.XLSX.txt")).startsWith("====="));
    EXPECT_TRUE(alerts().isEmpty());

    // A folder that does not exist: the user hears it, nothing is offered.
    m_ui.setSaveFile(m_home.filePath("gone/team.xlsx"));
    m_wizard.Export_Number_Btn();
    // The failed export alerts and offers nothing, so offered still holds only the two earlier
    // paths.
    EXPECT_EQ(alerts(), QStringList{"Error in file accessing."});
    EXPECT_EQ(offered.size(), 2);
}

TEST_F(ExclusionWizardTest, AFailedSaveKeepsTheNumbersAndEveryFile) {
    writeFile("Exclusion/ExListIndex.TULM", "Staff\n");
    writeFile("Exclusion/Staff.TULM", "0611\n");
    m_wizard.Open_Exclusion_Wnd();
    selectAvailable("Staff");
    m_wizard.Update_Btn();
    // Two hundred numbers from 0600000000 to 0600000199, each 10 characters plus a newline; with
    // 0611 that makes 201 lines, 2205 bytes.
    for (int i = 0; i < 200; ++i)
        typeNumber(QString("06%1").arg(i, 8, 10, QLatin1Char('0')));
    m_ui.clear();
    m_ui.setDefaultAnswer(true);
    {
        BlockedWrites blocked(BlockedWrites::Way::FileSizeLimit, m_folder.exclusionFolder());
        ASSERT_TRUE(blocked.active());
        // Finish runs inside the block. It must fail with one alert, keep the old file, stay on
        // the numbers screen, keep all 201 numbers and leave back_flag set so the user can try
        // again.
        m_wizard.Finish_Btn();
    }
    EXPECT_EQ(alerts(), QStringList{"Error in file accessing."});
    EXPECT_EQ(file("Exclusion/Staff.TULM"), "0611\n");
    EXPECT_EQ(m_wizard.screen, Screen::Numbers);
    EXPECT_EQ(m_wizard.m_ex_num_list_Data().size(), 201);
    EXPECT_TRUE(m_wizard.back_flag);
    // With the block gone, the same Finish succeeds and writes all 201 lines.
    m_wizard.Finish_Btn();
    EXPECT_EQ(m_wizard.screen, Screen::Lists);
    EXPECT_EQ(file("Exclusion/Staff.TULM").count('\n'), 201);
}

} // namespace
