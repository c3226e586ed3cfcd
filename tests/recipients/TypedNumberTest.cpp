/*
 * Checks numbers entered by the user, through the single number field and through the add-numbers
 * window, on the fixture's controller. Add_Number either stores the cleaned number with the
 * composer text or raises an alert and keeps the typed text. Every attempt requests focus for the
 * number field. The bulk commands refuse to start while a number is still typed. Through the
 * window, text is split into lines and at tabs, cleaned, checked and appended, and the list count
 * and the previous item count are updated.
 */
#include "RecipientsFixture.h"

#include "recipients/Load_Num_Info.h"
#include "recipients/Manually_Add_Num.h"

namespace {

class TypedNumberTest : public RecipientsFixture {};

TEST_F(TypedNumberTest, AddButtonAdmitsOrSaysWhy) {
    struct Case {
        QString typed;
        bool skipDuplicates;
        bool exclusion;
        QString alert; // "" when the number is added
        QString stored;
    };
    // The list starts with one number, so the count at the end is 1 plus the four successful adds:
    // 5.
    m_list.nsListDataObject = {{"+447700900123", ""}};
    m_list.nsExclusionListDataObject = {"0611111111"};
    m_app.textDidChange("Hello");
    const Case cases[] = {
        {"+44 7700-900 124", true, true, "", "+447700900124"},
        {"", false, false, "Please enter a valid phone number.", ""},
        {" - ", false, false, "Please enter a valid phone number.", ""},
        {"44+7700", false, false, "Please enter a valid phone number.", ""},
        {"0612x", false, false, "Please enter a valid phone number.", ""},
        {"123456789012345678901", false, false, "Please enter a valid phone number.", ""},
        {"+447700900123", true, false, "Entered number already exists.", ""},
        {"+447700900123", false, false, "", "+447700900123"},
        {"0044 7700 900123", true, false, "", "00447700900123"},
        {"0611 111 111", true, true, "Entered number is in exclusion list.", ""},
        {"0611 111 111", true, false, "", "0611111111"},
        {"+", false, false, "Please enter a valid phone number.", ""},
    };
    for (const Case& c : cases) {
        m_ui.clear();
        m_app._numberEdit = c.typed;
        m_list._Skip_Duplicate_Chk = c.skipDuplicates;
        m_list._Exclusion_Chk = c.exclusion;
        const auto before = m_list.nsListDataObject.size();
        const int focus = m_app.numberFieldFocusRequests;
        m_app.Add_Number();

        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(m_app.numberFieldFocusRequests, focus + 1);
        if (c.alert.isEmpty()) {
            EXPECT_TRUE(m_ui.alerts().isEmpty());
            ASSERT_EQ(m_list.nsListDataObject.size(), before + 1);
            EXPECT_EQ(m_list.nsListDataObject.last(), (RecipientEntry{c.stored, "Hello"}));
            EXPECT_EQ(m_app._numberEdit, "");
        } else {
            // Every alert starts with a line break.
            EXPECT_EQ(m_ui.alerts(), QStringList{"\n" + c.alert});
            EXPECT_EQ(m_list.nsListDataObject.size(), before);
            EXPECT_EQ(m_app._numberEdit, c.typed); // kept for correcting
        }
    }
    EXPECT_EQ(m_list._gsm_list_count, "Total Numbers : 5");
}

TEST_F(TypedNumberTest, NumberFieldIsCutAndReturnAddsOnlyWithText) {
    // 25 characters are cut to the first 20.
    m_app.controlTextDidChange("0612345678901234567890123");
    EXPECT_EQ(m_app._numberEdit, "06123456789012345678");
    m_app.controlTextDidEndEditing();
    EXPECT_EQ(m_list.nsListDataObject.size(), 1);

    // Whitespace only adds nothing and raises no alert.
    m_app.controlTextDidChange("   ");
    m_app.controlTextDidEndEditing();
    EXPECT_EQ(m_list.nsListDataObject.size(), 1);
    EXPECT_TRUE(m_ui.alerts().isEmpty());
}

TEST_F(TypedNumberTest, BulkCommandsWaitForTheTypedNumber) {
    m_app._numberEdit = "0612";
    const int focus = m_app.numberFieldFocusRequests;
    m_app.Manually_Add_Btn();
    m_app.Load_Number();
    EXPECT_EQ(m_ui.alerts(), QStringList(2, "\nPlease insert entered number to the list."));
    EXPECT_EQ(m_app.numberFieldFocusRequests, focus + 2);
    // Only alerts were recorded: no file chooser and no modal window was opened.
    for (const auto& event : m_ui.events())
        EXPECT_EQ(event.kind, ScriptedUiServices::Kind::Alert) << "nothing opened";
    EXPECT_EQ(m_app._numberEdit, "0612");
}

class AddNumbersWindowTest : public RecipientsFixture {
protected:
    // The user types text into the add-numbers window and presses OK (and, when OK leaves the
    // window open, Cancel).
    void addThroughWindow(const QString& text) {
        m_ui.setModalHandler([text](QObject* controller) {
            auto* window = qobject_cast<Manually_Add_Num*>(controller);
            if (!window)
                return 0;
            window->textDidChange(text, 1);
            window->OKPressed();
            // A window that still holds text after OK was not closed by OK, so Cancel closes it.
            if (!window->_numberEdit.isEmpty())
                window->CancelPressed();
            return window->resultCode();
        });
        m_app.Manually_Add_Btn();
    }
};

TEST_F(AddNumbersWindowTest, TabsSeparateNumbersSpacesDoNot) {
    m_app.textDidChange("Reminder");
    m_list._Skip_Duplicate_Chk = true;
    // The tab splits "0611" from "0622", and "John" is refused. The inner spaces and dash of "06
    // 33 44-55" are removed. The second "0611" is a skipped duplicate, and "44+1" is refused for
    // its misplaced plus.
    addThroughWindow("0611\t0622\tJohn\n06 33 44-55\n\n+44 1\n0611\n44+1\r\n");
    EXPECT_EQ(numbers(), (QStringList{"0611", "0622", "06334455", "+441"}));
    for (const RecipientEntry& entry : m_list.nsListDataObject)
        EXPECT_EQ(entry.Message, "Reminder");
    EXPECT_TRUE(m_ui.alerts().isEmpty());
    EXPECT_EQ(m_list._gsm_list_count, "Total Numbers : 4");
    // The list was empty before the add.
    EXPECT_EQ(m_list.prev_list_item, 0);
}

TEST_F(AddNumbersWindowTest, EmptyTextKeepsTheWindowOpen) {
    Manually_Add_Num* window = nullptr;
    m_ui.setModalHandler([&](QObject* controller) {
        window = qobject_cast<Manually_Add_Num*>(controller);
        const int focus = window->editorFocusRequests;
        // Whitespace only: OK raises the alert, requests focus for the editor and leaves the text
        // in place.
        window->textDidChange(" \n\t\n", 3);
        EXPECT_EQ(window->m_st_cnt, "3");
        window->OKPressed();
        EXPECT_EQ(window->editorFocusRequests, focus + 1);
        EXPECT_EQ(window->_numberEdit, " \n\t\n") << "the window stays as it was";
        window->CancelPressed();
        return window->resultCode();
    });
    m_app.Manually_Add_Btn();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(m_ui.alerts(), QStringList{"\nNo item to insert in list."});
    // Cancel empties the text and resets the count to "1".
    EXPECT_EQ(window->_numberEdit, "");
    EXPECT_EQ(window->m_st_cnt, "1");
    EXPECT_TRUE(m_list.nsListDataObject.isEmpty());
}

TEST_F(AddNumbersWindowTest, NothingAdmittedIsReported) {
    m_list._Skip_Duplicate_Chk = true;
    m_list.nsListDataObject = {{"0611", ""}};
    m_ui.setModalHandler([](QObject* controller) {
        // The list is not empty, so the replace question comes first. No keeps "0611".
        if (auto* question = qobject_cast<Load_Num_Info*>(controller)) {
            question->NOPressed();
            return question->resultCode();
        }
        auto* window = qobject_cast<Manually_Add_Num*>(controller);
        window->textDidChange("0611\nabc", 2);
        window->OKPressed();
        return window->resultCode();
    });
    m_app.Manually_Add_Btn();
    EXPECT_EQ(m_ui.alerts(), QStringList{NothingAddedText});
    // prev_list_item is the list size before the add: 1.
    EXPECT_EQ(m_list.prev_list_item, 1);
    EXPECT_EQ(numbers(), QStringList{"0611"});
}

} // namespace
