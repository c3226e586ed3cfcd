/*
 * Controller behind the edit-one-entry dialog. fillFrom loads an entry, the view reports each
 * edit, and OKPressed or CancelPressed ends through end(), which clears the fields and emits
 * finished. Every state change emits changed, so the view refreshes from the public fields.
 * OKPressed writes to the index that fillFrom stored, which is -1 until fillFrom is called.
 */
#include "recipients/Update_Num_SMS.h"

#include "common/StringHelpers.h"
#include "recipients/MessageComposer.h"
#include "recipients/RecipientListEditor.h"
#include "recipients/Recipients.h"

Update_Num_SMS::Update_Num_SMS(RecipientListEditor& editor, QObject* parent)
    : QObject(parent)
    , m_st_msg_cnt(MessageComposer::Long_SMS_Calculation(0))
    , m_editor(editor) {}

void Update_Num_SMS::fillFrom(int index, const RecipientEntry& entry) {
    m_num_str = entry.Number;
    // Stays unchanged during editing: OKPressed compares against it and passes it to the refusal
    // check.
    m_s_str = entry.Number;
    m_msg_str = entry.Message;
    m_s_indx_str = index;
    m_st_msg_cnt = MessageComposer::Long_SMS_Calculation(entry.Message.size());
    emit changed();
}

void Update_Num_SMS::controlTextDidChange(const QString& text) {
    // Cut to the same length the view's number field allows.
    m_num_str = Left_Str(text, MaxNumberLength);
    emit changed();
}

void Update_Num_SMS::textDidChange(const QString& text) {
    m_msg_str = MessageComposer::Cap_Message(text);
    m_st_msg_cnt = MessageComposer::Long_SMS_Calculation(m_msg_str.size());
    emit changed();
}

void Update_Num_SMS::OKPressed() {
    // Capped again because fillFrom stores the entry's message without capping it.
    const QString message = MessageComposer::Cap_Message(m_msg_str);
    QString number = m_num_str;
    // An untouched number stays as it is, even if the rules have changed since it was admitted.
    if (m_num_str != m_s_str) {
        number = Clean_Number(m_num_str);
        const QString refusal = m_editor.recipients().typedNumberRefusal(number, m_s_str);
        if (!refusal.isEmpty()) {
            Show_Alert(refusal);
            // The dialog stays open; raising the counter tells the view to move the focus to the
            // number field.
            ++numberFocusRequests;
            emit changed();
            return;
        }
    }
    m_editor.replaceEntry(m_s_indx_str, {number, message});
    end(1);
}

void Update_Num_SMS::CancelPressed() {
    end(0);
}

// The fields are cleared before finished is emitted, so the controller starts empty when it is
// next used.
void Update_Num_SMS::end(int code) {
    m_result = code;
    m_num_str.clear();
    m_msg_str.clear();
    m_s_str.clear();
    m_s_indx_str = -1;
    m_st_msg_cnt = MessageComposer::Long_SMS_Calculation(0);
    emit changed();
    emit finished(code);
}
