/*
 * Tests the list editing commands of the app controller and its RecipientListEditor with no real
 * windows. Covered are applying the composer text to all, selected or blank entries through the
 * Fill_Msg_In_List controller, the new-message-for-selected dialog, editing one row by
 * double-click, clearing selected rows or the whole list, replacing the list and Reset. Modal
 * handlers set on the scripted UI services call each dialog controller's methods in place of a
 * user. Answers queued with answerQuestions are used in order, and the recorded events, alerts and
 * questions are read back in order. Counters of focus requests on the app, the editor and the
 * dialogs show where the focus goes after each refusal.
 */
#include "RecipientsFixture.h"

#include "recipients/Fill_Msg_In_List.h"
#include "recipients/Load_Num_Info.h"
#include "recipients/Manually_Add_Num.h"
#include "recipients/MessageComposer.h"
#include "recipients/RecipientListEditor.h"
#include "recipients/Update_Num_SMS.h"
#include "recipients/Update_Sel_Num_SMS.h"

#include "support/TestSupport.h"

#include <functional>

namespace {

using Kind = ScriptedUiServices::Kind;

// Expected alert texts; every message shown by these commands starts with a newline.
const QString ListEmpty = "\nPhone numbers-Messages list is empty.";
const QString NoSelection =
    "\nPlease select at least one record from the phone numbers-messages list to continue.";
const QString EnterMessage = "\nPlease enter some text message.";

class ListEditingTest : public RecipientsFixture {
protected:
    RecipientListEditor& editor() { return m_app.listEditor(); }

    // Entries "0600000001" ... with the messages given.
    void fillList(const QStringList& messages) {
        // The numbers are "06" plus i+1 padded to eight digits: i=0 gives "0600000001" and i=3
        // gives "0600000004". They go through Create_Num_Msg_List, so the duplicate index knows
        // them.
        for (qsizetype i = 0; i < messages.size(); ++i)
            m_app.Create_Num_Msg_List(QString("06%1").arg(i + 1, 8, 10, QLatin1Char('0')),
                                      messages.at(i));
    }

    // Messages in list order, compared against the whole expected list in most tests.
    QStringList messages() const {
        QStringList list;
        for (const RecipientEntry& entry : m_list.nsListDataObject)
            list << entry.Message;
        return list;
    }

    // The user picks a choice in the apply dialog and presses OK (then Cancel when OK left the
    // dialog open). The dialog controller is kept for looking at afterwards.
    void fillThroughDialog(void (Fill_Msg_In_List::*choice)()) {
        // Runs when the editor opens its dialog. The handler keeps the controller, picks the
        // choice through the member pointer and presses OK. If OK did not end with a HideWait
        // event, the dialog is taken as still open and Cancel closes it, so the modal call always
        // returns the controller's result code.
        m_ui.setModalHandler([this, choice](QObject* controller) {
            m_fillDialog = qobject_cast<Fill_Msg_In_List*>(controller);
            EXPECT_TRUE(m_fillDialog->_fill_msg_all) << "opens with all ticked";
            (m_fillDialog->*choice)();
            m_fillDialog->OKPressed();
            if (m_ui.events().last().kind != Kind::HideWait)
                m_fillDialog->CancelPressed();
            return m_fillDialog->resultCode();
        });
        editor().Fill_Msg_Btn();
    }

    Fill_Msg_In_List* m_fillDialog = nullptr;
};

TEST_F(ListEditingTest, ApplyToSelectedChangesExactlyThoseRows) {
    fillList({"a", "b", "c", "d", "e", "f"});
    m_app.textDidChange("Your parcel is ready");
    // The rows are given out of order on purpose; zero-based rows 1 and 4 are the ones that must
    // change.
    editor().setSelectedRows({4, 1}); // rows 2 and 5
    m_ui.answerQuestions({true});
    fillThroughDialog(&Fill_Msg_In_List::Fill_To_Selected_Pressed);

    EXPECT_EQ(messages(),
              (QStringList{"a", "Your parcel is ready", "c", "d", "Your parcel is ready", "f"}));
    EXPECT_EQ(m_ui.questions(), QStringList{Fill_Msg_In_List::SelectedQuestion});
    EXPECT_EQ(m_fillDialog->resultCode(), 1);
    // After a successful apply the dialog's choice flags return to "all", ready for its next
    // opening.
    EXPECT_TRUE(m_fillDialog->_fill_msg_all && !m_fillDialog->_fill_msg_selected);
    EXPECT_EQ(m_list.prev_composer_msg, "Your parcel is ready");
}

// Only an empty string counts as blank: "   " and "\n" are written messages and keep their text.
TEST_F(ListEditingTest, ApplyToBlankLeavesEveryWrittenMessage) {
    fillList({"", "   ", "keep", "", "\n"});
    m_app.textDidChange("Hello");
    m_ui.answerQuestions({true});
    fillThroughDialog(&Fill_Msg_In_List::Fill_To_Blank_Pressed);
    EXPECT_EQ(messages(), (QStringList{"Hello", "   ", "keep", "Hello", "\n"}));
    EXPECT_EQ(m_ui.questions(), QStringList{Fill_Msg_In_List::BlankQuestion});
}

// The apply cuts the 1700-character composer text to 1600 everywhere: the composer itself, its
// character counter, the composer copy, each entry and prev_composer_msg.
TEST_F(ListEditingTest, LongComposerIsCutBeforeItIsApplied) {
    fillList({"x", "y"});
    // Text that reached the composer without passing its cap (set by another window).
    m_list.composerText = QString(1700, QLatin1Char('k'));
    m_ui.answerQuestions({true});
    fillThroughDialog(&Fill_Msg_In_List::Fill_To_ALL_Pressed);

    const QString cut(1600, QLatin1Char('k'));
    EXPECT_EQ(m_list.composerText, cut);
    EXPECT_EQ(m_list._Msg_char_count, "1600 Characters");
    EXPECT_EQ(MessageComposer::composerCopy(), cut);
    EXPECT_EQ(messages(), (QStringList{cut, cut}));
    EXPECT_EQ(m_list.prev_composer_msg, cut);
    EXPECT_EQ(m_ui.questions(), QStringList{Fill_Msg_In_List::AllQuestion});
}

// Empty list and empty composer are refused before the dialog opens. Nothing selected, nothing
// blank and a No answer are refused inside it and give result code 0. In every case the list and
// prev_composer_msg stay as they were.
TEST_F(ListEditingTest, ApplyRefusalsChangeNothing) {
    struct Case {
        const char* name;
        QStringList list;
        QString composer;
        void (Fill_Msg_In_List::*choice)();
        QStringList texts; // alerts and questions in order
        bool dialogRuns;
    };
    const auto all = &Fill_Msg_In_List::Fill_To_ALL_Pressed;
    const auto selected = &Fill_Msg_In_List::Fill_To_Selected_Pressed;
    const auto blank = &Fill_Msg_In_List::Fill_To_Blank_Pressed;
    const Case cases[] = {
        {"empty list", {}, "Hi", all, {ListEmpty}, false},
        {"empty composer", {"a"}, "", all, {EnterMessage}, false},
        {"nothing selected", {"a"}, "Hi", selected, {NoSelection}, true},
        {"nothing blank",
         {"a", " "},
         "Hi",
         blank,
         {"\n" + Fill_Msg_In_List::NoBlankMessageText},
         true},
        {"answered no", {"a"}, "Hi", all, {Fill_Msg_In_List::AllQuestion}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor().removeAllEntries();
        fillList(c.list);
        m_app.textDidChange(c.composer);
        // Set to a marker so the test can show that no refusal records the composer text.
        m_list.prev_composer_msg = "before";
        const int numberFocus = m_app.numberFieldFocusRequests;
        const int composerFocus = editor().composerFocusRequests;
        m_ui.clear(); // questions are answered No
        m_fillDialog = nullptr;
        fillThroughDialog(c.choice);

        EXPECT_EQ(m_ui.texts(), c.texts);
        EXPECT_EQ(m_fillDialog != nullptr, c.dialogRuns);
        if (m_fillDialog) {
            EXPECT_EQ(m_fillDialog->resultCode(), 0);
        }
        EXPECT_EQ(messages(), c.list);
        EXPECT_EQ(m_list.prev_composer_msg, "before");
        // An empty list sends the focus to the number field. An empty composer on a non-empty list
        // sends it to the composer, and the other refusals move no focus.
        EXPECT_EQ(m_app.numberFieldFocusRequests, numberFocus + (c.list.isEmpty() ? 1 : 0));
        EXPECT_EQ(editor().composerFocusRequests,
                  composerFocus + (c.composer.isEmpty() && !c.list.isEmpty() ? 1 : 0));
    }
    // Blanks are text: a composer of spaces is applied.
    m_ui.clear();
    // The list still holds {"a"} from the last case; two spaces are a non-empty composer text, so
    // the apply goes through.
    m_app.textDidChange("  ");
    m_ui.answerQuestions({true});
    fillThroughDialog(all);
    EXPECT_EQ(messages(), QStringList{"  "});
}

// Rows 0, 2 and 3 are selected. Row 2's number is left out of the dialog's list, yet row 2 still
// receives the new message (see the final check). Row 3's number is shown trimmed as "0699", so
// the count is 2.
TEST_F(ListEditingTest, NewMessageForSelectedGathersNumbersThenApplies) {
    fillList({"a", "b", "c", "d"});
    m_list.nsListDataObject[2].Number = " \t"; // a number that trims to nothing is not listed
    m_list.nsListDataObject[3].Number = " 0699 ";
    editor().setSelectedRows({0, 2, 3});

    Update_Sel_Num_SMS* dialog = nullptr;
    m_ui.setModalHandler([&](QObject* controller) {
        dialog = qobject_cast<Update_Sel_Num_SMS*>(controller);
        // The numbers arrive from the worker through the event loop; until then the buttons
        // do nothing.
        EXPECT_FALSE(dialog->buttonsEnabled);
        // Pressed while the buttons are still disabled, so it has no effect and the handler goes
        // on using the same dialog.
        dialog->CancelPressed();
        EXPECT_TRUE(TestSupport::waitUntil([&] { return dialog->buttonsEnabled; }));
        EXPECT_EQ(dialog->List_data_Object, (QStringList{"0600000001", "0699"}));
        EXPECT_EQ(dialog->m_st_num_cnt, "Total Selected Numbers : 2");

        const int focus = dialog->editorFocusRequests;
        // OK with an empty editor raises EnterMessage and focuses the editor.
        dialog->OKPressed(); // empty editor
        EXPECT_EQ(dialog->editorFocusRequests, focus + 1);
        // 2000 typed characters are cut to 1600 before they are stored.
        dialog->textDidChange(QString(2000, QLatin1Char('m')));
        EXPECT_EQ(dialog->m_msg_str.size(), 1600);
        EXPECT_EQ(dialog->m_st_msg_cnt, "1600 Characters");
        dialog->OKPressed(); // answered No: the dialog stays as it is
        EXPECT_EQ(dialog->m_msg_str.size(), 1600);
        dialog->textDidChange("Clinic closed on Monday");
        EXPECT_EQ(dialog->m_st_msg_cnt, "23 Characters");
        dialog->OKPressed();
        return dialog->resultCode();
    });
    // The first question, asked for the 1600-character text, is answered No; the second, for the
    // 23-character text, is answered Yes.
    m_ui.answerQuestions({false, true});
    editor().Update_Sel_Msgs_Btn();

    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->resultCode(), 1);
    EXPECT_EQ(messages(), (QStringList{"Clinic closed on Monday", "b", "Clinic closed on Monday",
                                       "Clinic closed on Monday"}));
    EXPECT_EQ(m_ui.texts(), (QStringList{EnterMessage, Update_Sel_Num_SMS::ApplyQuestion,
                                         Update_Sel_Num_SMS::ApplyQuestion}));
    // After a successful apply the dialog's editor and counter are reset.
    EXPECT_EQ(dialog->m_msg_str, "");
    EXPECT_EQ(dialog->m_st_msg_cnt, "0 Characters");
}

// Each command runs twice. On the empty list it gives ListEmpty; on the filled list with no
// selection it gives NoSelection. Both refusals focus the table and open no dialog.
TEST_F(ListEditingTest, CommandsThatNeedASelectionSaySo) {
    struct Case {
        const char* name;
        std::function<void(RecipientListEditor&)> command;
    };
    const Case cases[] = {
        {"new message", [](RecipientListEditor& e) { e.Update_Sel_Msgs_Btn(); }},
        {"clear selected", [](RecipientListEditor& e) { e.Clear_Sel_Btn(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor().removeAllEntries();
        m_ui.clear();
        const int focus = editor().tableFocusRequests;
        c.command(editor());
        fillList({"a", "b"});
        c.command(editor());
        EXPECT_EQ(m_ui.texts(), (QStringList{ListEmpty, NoSelection}));
        EXPECT_EQ(editor().tableFocusRequests, focus + 2);
        EXPECT_EQ(messages(), (QStringList{"a", "b"}));
        for (const auto& event : m_ui.events())
            EXPECT_EQ(event.kind, Kind::Alert) << "nothing opened";
    }
}

// Adds a helper that edits one row through the Update_Num_SMS controller.
class EditEntryTest : public ListEditingTest {
protected:
    // Double-clicks the only selected row, types into the edit dialog and presses OK; Cancel
    // when OK left the dialog open.
    void editRow(int row, const QString& number, const QString& message) {
        editor().setSelectedRows({row});
        // Captures by reference; that is sound because doubleClickInTable runs the handler before
        // editRow returns. The dialog must open with the row's number and the character count of
        // its message.
        m_ui.setModalHandler([&](QObject* controller) {
            auto* dialog = qobject_cast<Update_Num_SMS*>(controller);
            EXPECT_EQ(dialog->m_num_str, m_list.nsListDataObject.at(row).Number);
            EXPECT_EQ(dialog->m_st_msg_cnt, MessageComposer::Long_SMS_Calculation(
                                                m_list.nsListDataObject.at(row).Message.size()));
            m_refusalFocus = dialog->numberFocusRequests;
            dialog->controlTextDidChange(number);
            dialog->textDidChange(message);
            dialog->OKPressed();
            // Becomes the number of number-field focus requests that OK made: 1 for a refused
            // edit, as the refusal checks expect.
            m_refusalFocus = dialog->numberFocusRequests - m_refusalFocus;
            if (!dialog->m_s_str.isEmpty())
                dialog->CancelPressed();
            // Whether OK accepted the edit or Cancel followed, the dialog's fields end up cleared.
            EXPECT_EQ(dialog->m_num_str, "");
            EXPECT_EQ(dialog->m_st_msg_cnt, "0 Characters");
            return dialog->resultCode();
        });
        editor().doubleClickInTable();
    }

    int m_refusalFocus = 0;
};

// Row 1's "0611" duplicates row 0 and is on the exclusion list, with both checks on. Because the
// number was not changed, the edit is accepted with no alert.
TEST_F(EditEntryTest, UnchangedNumberIsKeptEvenWhenItWouldNowBeRefused) {
    m_list.nsListDataObject = {{"0611", "old"}, {"0611", "twin"}};
    m_list.nsExclusionListDataObject = {"0611"};
    m_list._Skip_Duplicate_Chk = true;
    m_list._Exclusion_Chk = true;
    editRow(1, "0611", "new");
    EXPECT_TRUE(m_ui.alerts().isEmpty());
    EXPECT_EQ(m_list.nsListDataObject, (RecipientList{{"0611", "old"}, {"0611", "new"}}));
}

// An empty number, a '+' that is not first, or a letter is invalid. A duplicate is refused only
// with the duplicate check on, and an excluded number only with the exclusion check on. Spaces and
// dashes are removed: "+44 7700-1" is stored as "+4477001".
TEST_F(EditEntryTest, ChangedNumberPassesTheTypedNumberChecks) {
    struct Case {
        QString typed;
        bool skipDuplicates;
        bool exclusion;
        QString alert; // "" when the entry is replaced
        QString stored;
    };
    const Case cases[] = {
        {"", true, true, "Please enter a valid phone number.", ""},
        {"06+22", false, false, "Please enter a valid phone number.", ""},
        {"0622x", false, false, "Please enter a valid phone number.", ""},
        {"0600000002", true, false, "Entered number already exists.", ""},
        {"0600000002", false, true, "", "0600000002"},
        {"0633", true, true, "Entered number is in exclusion list.", ""},
        {"0633", true, false, "", "0633"},
        {"+44 7700-1", true, true, "", "+4477001"},
        // Only spacing changed: the entry is no duplicate of itself.
        {"06 0000 0001", true, true, "", "0600000001"},
    };
    m_list.nsExclusionListDataObject = {"0633"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        editor().removeAllEntries();
        fillList({"first", "second"});
        m_list._Skip_Duplicate_Chk = c.skipDuplicates;
        m_list._Exclusion_Chk = c.exclusion;
        m_ui.clear();
        editRow(0, c.typed, "edited");

        if (c.alert.isEmpty()) {
            EXPECT_TRUE(m_ui.alerts().isEmpty());
            EXPECT_EQ(m_list.nsListDataObject.first(), (RecipientEntry{c.stored, "edited"}));
            // The duplicate index follows the new number.
            EXPECT_TRUE(m_app.Check_Duplicate_Number(c.stored));
            EXPECT_EQ(m_app.Check_Duplicate_Number("0600000001"), c.stored == "0600000001");
        } else {
            EXPECT_EQ(m_ui.alerts(), QStringList{"\n" + c.alert});
            // A refusal focuses the number field once and leaves row 0 as it was.
            EXPECT_EQ(m_refusalFocus, 1);
            EXPECT_EQ(m_list.nsListDataObject.first(), (RecipientEntry{"0600000001", "first"}));
        }
        EXPECT_EQ(m_list.nsListDataObject.at(1).Message, "second");
    }
}

// With no selection the double-click does nothing and shows no text; only the two-row selection
// raises an alert.
TEST_F(EditEntryTest, DoubleClickNeedsExactlyOneRow) {
    fillList({"a", "b", "c"});
    editor().doubleClickInTable();
    editor().setSelectedRows({0, 2});
    editor().doubleClickInTable();
    EXPECT_EQ(m_ui.texts(), QStringList{"\nPlease select only one record to update."});
    for (const auto& event : m_ui.events())
        EXPECT_NE(event.kind, Kind::Modal);
}

// Removing rows 0, 3 and 4 leaves "b" and "c", and row 0 is then selected. The duplicate index
// drops the removed "0600000004" but keeps "0600000002". There is no question, and a wait
// indicator is shown and hidden once.
TEST_F(ListEditingTest, ClearSelectedKeepsTheFirstRowSelected) {
    fillList({"a", "b", "c", "d", "e"});
    editor().setSelectedRows({0, 3, 4});
    editor().Clear_Sel_Btn();
    EXPECT_EQ(messages(), (QStringList{"b", "c"}));
    EXPECT_EQ(editor().selectedRows(), QList<int>{0});
    EXPECT_EQ(m_list._gsm_list_count, "Total Numbers : 2");
    EXPECT_FALSE(m_app.Check_Duplicate_Number("0600000004"));
    EXPECT_TRUE(m_app.Check_Duplicate_Number("0600000002"));
    EXPECT_TRUE(m_ui.texts().isEmpty()) << "no question";
    EXPECT_EQ(eventTexts(Kind::ShowWait).size(), 1);
    EXPECT_EQ(eventTexts(Kind::HideWait).size(), 1);
    EXPECT_FALSE(m_app.isWaitShown());

    // Clearing the last rows empties the number field and gives it the focus.
    m_app._numberEdit = "0612";
    const int focus = m_app.numberFieldFocusRequests;
    editor().setSelectedRows({0, 1});
    editor().Clear_Sel_Btn();
    EXPECT_TRUE(m_list.nsListDataObject.isEmpty());
    EXPECT_TRUE(editor().selectedRows().isEmpty());
    EXPECT_EQ(m_app._numberEdit, "");
    EXPECT_EQ(m_app.numberFieldFocusRequests, focus + 1);
    EXPECT_FALSE(m_app.Check_Duplicate_Number("0600000002"));
}

// On the empty list the command only alerts; it asks no question. The first question with entries
// is answered No, which keeps the list and the number field, and the second Yes, which clears
// both.
TEST_F(ListEditingTest, ClearAllAsksFirst) {
    editor().Clear_All_Btn();
    fillList({"a", "b"});
    editor().setSelectedRows({1});
    m_app._numberEdit = "0612";
    m_ui.answerQuestions({false, true});
    editor().Clear_All_Btn();
    EXPECT_EQ(messages(), (QStringList{"a", "b"}));
    EXPECT_EQ(m_app._numberEdit, "0612");
    editor().Clear_All_Btn();
    EXPECT_TRUE(m_list.nsListDataObject.isEmpty());
    EXPECT_TRUE(editor().selectedRows().isEmpty());
    EXPECT_EQ(m_app._numberEdit, "");
    EXPECT_EQ(m_list._gsm_list_count, "Total Numbers : 0");
    EXPECT_FALSE(m_app.Check_Duplicate_Number("0600000001"));
    EXPECT_EQ(m_ui.texts(), (QStringList{ListEmpty, RecipientListEditor::ClearAllQuestion,
                                         RecipientListEditor::ClearAllQuestion}));
    EXPECT_EQ(RecipientListEditor::ClearAllQuestion,
              "\nThis option will clear the entire list contents. Are you sure you want to "
              "continue clearing the entire list?");
}

TEST_F(ListEditingTest, ReplacingTheListDropsTheSelection) {
    fillList({"a", "b", "c"});
    editor().setSelectedRows({1, 2});
    m_ui.setModalHandler([](QObject* controller) {
        // With entries already listed, Manually_Add_Btn first asks through Load_Num_Info; YES lets
        // the Manually_Add_Num window replace the list with its three typed numbers.
        if (auto* question = qobject_cast<Load_Num_Info*>(controller)) {
            question->YESPressed();
            return question->resultCode();
        }
        auto* window = qobject_cast<Manually_Add_Num*>(controller);
        window->textDidChange("0711\n0722\n0733", 3);
        window->OKPressed();
        return window->resultCode();
    });
    m_app.Manually_Add_Btn();
    EXPECT_EQ(numbers(), (QStringList{"0711", "0722", "0733"}));
    EXPECT_TRUE(editor().selectedRows().isEmpty());
}

// Reset asks on each press. After No nothing changes. After Yes the list, selection, composer,
// counters, number field and check boxes are cleared. The message type returns to choice 1, the
// delayed-delivery choosers are disabled with nothing chosen and the number field gets the focus,
// while the exclusion list is kept.
TEST_F(ListEditingTest, ResetReturnsTheWindowToItsStart) {
    ASSERT_TRUE(m_app.awakeFromNib());
    m_list.nsExclusionListDataObject = {"0699"};
    m_app.textDidChange("Sale ends today");
    fillList({"", "x"});
    editor().setSelectedRows({1});
    m_app._numberEdit = "0612";
    m_app.selectMessageType(0);
    m_app.Delayed_Delivery_Chk(true);
    m_list._Exclusion_Chk = m_app._Save_Sent_Item_Chk = m_app._Save_Templates_Chk = true;
    m_list._Skip_Duplicate_Chk = true;
    m_app.Unicode_Chk(true);
    ASSERT_EQ(m_list.prev_composer_msg, "Sale ends today");
    // The composer holds text, so the list does not count as blank before the reset.
    EXPECT_FALSE(editor().Blank_Msg_Chk());

    m_ui.answerQuestions({false});
    m_app.Reset_Btn();
    EXPECT_EQ(m_list.nsListDataObject.size(), 2);
    EXPECT_EQ(m_list.composerText, "Sale ends today");

    m_ui.answerQuestions({true});
    const int focus = m_app.numberFieldFocusRequests;
    m_app.Reset_Btn();
    EXPECT_EQ(m_ui.questions(), QStringList(2, "Are you sure you want to continue to reset?"));
    EXPECT_TRUE(m_list.nsListDataObject.isEmpty());
    EXPECT_TRUE(editor().selectedRows().isEmpty());
    EXPECT_EQ(m_list.prev_composer_msg, "");
    EXPECT_EQ(m_app._numberEdit, "");
    EXPECT_EQ(m_list.composerText, "");
    EXPECT_EQ(m_list._Msg_char_count, "0 Characters");
    EXPECT_EQ(m_list._gsm_list_count, "Total Numbers : 0");
    EXPECT_EQ(m_app._Msg_TypeComboBox.selected, 1);
    EXPECT_FALSE(m_app._Delayed_Delivry_Chk || m_list._Exclusion_Chk || m_app._Save_Sent_Item_Chk ||
                 m_app._Save_Templates_Chk || m_list._Skip_Duplicate_Chk || m_app._Unicode_SMS_Chk);
    for (const ComboChoice* chooser :
         {&m_app._delayed_msg_count_combo, &m_app._delayed_time_combo}) {
        EXPECT_FALSE(chooser->enabled);
        EXPECT_EQ(chooser->selected, -1);
    }
    EXPECT_EQ(m_app.numberFieldFocusRequests, focus + 1);
    EXPECT_EQ(m_list.nsExclusionListDataObject, QStringList{"0699"});
    EXPECT_TRUE(m_app.Check_Exclusion_Number("0699"));
    EXPECT_TRUE(editor().Blank_Msg_Chk());
}

// Blank only when the composer is empty and every entry's message is empty; a single space in
// either counts as a message.
TEST(BlankMessageTest, TrueOnlyWhenNothingHasAMessage) {
    const std::tuple<RecipientList, QString, bool> cases[] = {
        {{}, "", true},
        {{{"0611", ""}, {"0622", ""}}, "", true},
        {{{"0611", ""}, {"0622", ""}}, "Hi", false},
        {{{"0611", ""}, {"0622", " "}}, "", false}, // a blank is a message
        {{}, " ", false},
    };
    for (const auto& [list, composer, blank] : cases)
        EXPECT_EQ(RecipientListEditor::Blank_Msg_Chk(list, composer), blank)
            << list.size() << " entries, composer '" << composer.toStdString() << "'";
}

} // namespace
