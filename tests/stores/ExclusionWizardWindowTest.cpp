/*
 * Drives the exclusion wizard window through its three stacked pages as a user would, clicking
 * buttons found by their text and sending key events, then checks the Exclusion_Wizard behind it
 * after each step. The data folder starts with two exclusion lists in its index, one of them
 * already applied. Page 0 moves lists between tables, "Add New" opens page 1 for a list name,
 * Return moves on to page 2 for numbers, and "Finish" saves the numbers and returns to page 0. A
 * screenshot is saved of each page and of the number update dialog.
 */
#include "stores/ui/ExclusionWizardWindow.h"
#include "stores/Exclusion_Wizard.h"
#include "stores/Update_Ex_Num.h"
#include "stores/ui/UpdateExNumDialog.h"

#include "support/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns the first push button under page whose text equals title exactly, or nullptr; callers
// use the result directly, so title must match a button on that page.
QPushButton* buttonOn(QWidget* page, const QString& title) {
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        if (button->text() == title)
            return button;
    }
    return nullptr;
}

// Types text into a field as keys, then Return when asked, as the user would.
void type(QWidget* field, const QString& text, bool thenReturn = false) {
    for (const QChar c : text) {
        // Key code 0 with the character as its text makes the field take it as typed input rather
        // than as a named key.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
    if (thenReturn) {
        // Return is sent with no text, so calling type with an empty string sends only Return.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(field, &press);
    }
}

// The three screens driven with clicks and typed keys, with a picture of each.
TEST(ExclusionWizardWindow, ThreeScreensWithClicksAndTypedKeys) {
    QTemporaryDir home;
    ScriptedUiServices ui;
    DataFolder folder(home.filePath("parvel"));
    folder.ensureDataFiles();
    // Only the second list is applied, so adding "Staff" later leaves it after "Customers who
    // opted out".
    TestSupport::writeFile(folder.exclusionIndexFile(), "Staff\nCustomers who opted out\n");
    TestSupport::writeFile(folder.appExclusionFile(), "Customers who opted out\n");
    Exclusion_Wizard wizard(folder);
    // Must run before the window is built so its tables show the lists.
    wizard.LoadItems_Ex_Numbers();
    ExclusionWizardWindow window(&wizard);
    window.show();
    auto* pages = window.findChild<QStackedWidget*>();
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->currentIndex(), 0);
    TestSupport::saveScreenshot(&window, "exclusion-wizard-lists");

    // Select "Staff" and move it to the applied lists.
    auto* available = pages->widget(0)->findChildren<QTableView*>().first();
    available->selectRow(0);
    // Selecting a view row updates the wizard's own selection, which "Add >" then reads.
    EXPECT_EQ(wizard.selectedAvailable, QList<int>{0});
    buttonOn(pages->widget(0), "Add >")->click();
    EXPECT_EQ(wizard.m_applied_axclusion_list_Data(),
              (QStringList{"Customers who opted out", "Staff"}));

    buttonOn(pages->widget(0), "Add New")->click();
    EXPECT_EQ(pages->currentIndex(), 1);
    auto* name = pages->widget(1)->findChild<QLineEdit*>();
    EXPECT_EQ(name->maxLength(), 50);
    type(name, "Volunteers");
    TestSupport::saveScreenshot(&window, "exclusion-wizard-name");
    // An empty string with Return submits the name already typed.
    type(name, "", true);
    ASSERT_EQ(pages->currentIndex(), 2);

    const auto fields = pages->widget(2)->findChildren<QLineEdit*>();
    QLineEdit* number = nullptr;
    // The number field is picked out from the others on page 2 by its 20-character limit.
    for (QLineEdit* field : fields) {
        if (field->maxLength() == 20)
            number = field;
    }
    ASSERT_TRUE(number);
    // Spaces and hyphens are removed and a leading plus is kept, e.g. "+44 7700 900123" is stored
    // as "+447700900123".
    for (const char* typed : {"+44 7700 900123", "0611-222-333", "0700 111 222"}) {
        type(number, typed, true);
    }
    EXPECT_EQ(wizard.m_ex_num_list_Data(),
              (QStringList{"+447700900123", "0611222333", "0700111222"}));
    EXPECT_TRUE(number->text().isEmpty());
    EXPECT_TRUE(buttonOn(pages->widget(2), "Finish")->isVisible());
    TestSupport::saveScreenshot(&window, "exclusion-wizard-numbers");

    Update_Ex_Num& update = wizard.updateDialog();
    update.fillFrom(1, "0611222333");
    UpdateExNumDialog dialog(&update, &window);
    dialog.show();
    TestSupport::saveScreenshot(&dialog, "exclusion-wizard-update-number");
    // The dialog is shown only for its screenshot and then rejected.
    dialog.reject();

    // The scripted Yes answers the question that Finish asks before it saves.
    ui.answerQuestions({true});
    buttonOn(pages->widget(2), "Finish")->click();
    EXPECT_EQ(pages->currentIndex(), 0);
    // The list is saved under its name with the ".TULM" extension, one number per line in the
    // order entered.
    EXPECT_EQ(TestSupport::readFile(folder.exclusionFolder() + "/Volunteers.TULM"),
              "+447700900123\n0611222333\n0700111222\n");
}

} // namespace
