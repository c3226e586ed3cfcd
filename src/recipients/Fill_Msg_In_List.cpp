/*
 * Drives the fill-from-composer dialog. The three Fill_To_ buttons go through tick, which sets one
 * choice and emits changed so the view can redraw. OKPressed makes sure the chosen target has
 * rows, asks for confirmation, and then writes MessageComposer's copy into the editor behind the
 * wait sheet. Both OK and Cancel finish through end, which stores the code, resets the choice to
 * "all" and emits finished.
 */
#include "recipients/Fill_Msg_In_List.h"

#include "common/StringHelpers.h"
#include "common/UiServices.h"
#include "recipients/MessageComposer.h"
#include "recipients/RecipientListEditor.h"

const QString Fill_Msg_In_List::AllQuestion =
    QStringLiteral("This action will copy the message of composer box to all numbers in the "
                   "list.\n\nDo you want to continue?");
const QString Fill_Msg_In_List::SelectedQuestion = QStringLiteral(
    "This action will copy the message of composer box to the selected numbers in the list. The "
    "messages of rest of the numbers remain unchanged.\n\nDo you want to continue?");
const QString Fill_Msg_In_List::BlankQuestion = QStringLiteral(
    "This action will copy the message of composer box to the blank list items. The messages of "
    "rest of the numbers remain unchanged.\n\nDo you want to continue?");
const QString Fill_Msg_In_List::NoBlankMessageText =
    QStringLiteral("There is no blank message in the phone numbers-messages list.");

Fill_Msg_In_List::Fill_Msg_In_List(RecipientListEditor& editor, QObject* parent)
    : QObject(parent)
    , m_editor(editor) {}

void Fill_Msg_In_List::Fill_To_ALL_Pressed() {
    tick(true, false, false);
}

void Fill_Msg_In_List::Fill_To_Selected_Pressed() {
    tick(false, true, false);
}

void Fill_Msg_In_List::Fill_To_Blank_Pressed() {
    tick(false, false, true);
}

// All three flags are set in one call, so exactly one choice stays ticked.
void Fill_Msg_In_List::tick(bool all, bool selected, bool blank) {
    _fill_msg_all = all;
    _fill_msg_selected = selected;
    _fill_msg_blank = blank;
    emit changed();
}

void Fill_Msg_In_List::OKPressed() {
    // "All" is the fallback, used when neither the selected nor the blank choice is ticked.
    RecipientListEditor::Target target = RecipientListEditor::Target::All;
    QString question = AllQuestion;
    if (_fill_msg_selected) {
        // An empty target returns before the question is asked. No finished is emitted, so the
        // dialog stays open with its choice unchanged.
        if (m_editor.selectedRows().isEmpty()) {
            Show_Alert(RecipientListEditor::NoSelectionText);
            return;
        }
        target = RecipientListEditor::Target::Selected;
        question = SelectedQuestion;
    } else if (_fill_msg_blank) {
        if (!m_editor.hasBlankMessage()) {
            Show_Alert(NoBlankMessageText);
            return;
        }
        target = RecipientListEditor::Target::Blank;
        question = BlankQuestion;
    }
    if (!Ask_Yes_No(question))
        return;
    UiServices::instance().showWait(this);
    // The composer copy is read at the moment of confirmation, not when the dialog opened.
    m_editor.applyMessage(target, MessageComposer::composerCopy());
    UiServices::instance().hideWait(this);
    end(1);
}

void Fill_Msg_In_List::CancelPressed() {
    end(0);
}

void Fill_Msg_In_List::end(int code) {
    m_result = code;
    // The choice is reset before finished is emitted, so a handler of that signal already sees
    // "all" ticked.
    tick(true, false, false);
    emit finished(code);
}
