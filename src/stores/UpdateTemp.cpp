/*
 * Backs the add/edit template dialog. prepareAdding or prepareEditing sets the fields,
 * textDidChange caps and counts the text, and OKPressed validates it before adding or replacing
 * through Templates. Every path that changes the fields emits changed() so the view can redraw. OK
 * and Cancel both reset the fields before emitting finished.
 */
#include "stores/UpdateTemp.h"

#include "common/StringHelpers.h"
#include "recipients/MessageComposer.h"
#include "stores/Templates.h"

const QString UpdateTemp::AddTitle = QStringLiteral("Add Templates");
const QString UpdateTemp::UpdateTitle = QStringLiteral("Update Templates");
const QString UpdateTemp::EmptyText = QStringLiteral("Please type template message.");
const QString UpdateTemp::ExistsText = QStringLiteral("Entered template already exists.");

UpdateTemp::UpdateTemp(Templates& templates, QObject* parent)
    : QObject(parent)
    , m_templates(templates) {
    // The count label starts as the text for zero characters.
    Update_m_st_msg_cnt = MessageComposer::Long_SMS_Calculation(0);
}

void UpdateTemp::prepareAdding() {
    clearFields();
    windowTitle = AddTitle;
    emit changed();
}

void UpdateTemp::prepareEditing(int row) {
    // value() gives an empty string for an out-of-range row, yet the row is still kept as the
    // index being edited.
    const QString text = m_templates.nsTemplateListData().value(row);
    Update_m_templ_msg_str = text;
    Update_m_s_temp_str = text;
    Update_m_templ_index = row;
    Update_m_st_msg_cnt = MessageComposer::Long_SMS_Calculation(text.size());
    windowTitle = UpdateTitle;
    emit changed();
}

void UpdateTemp::textDidChange(const QString& text) {
    // The text is capped before counting, so the count always matches what would be stored.
    Update_m_templ_msg_str = MessageComposer::Cap_Message(text);
    Update_m_st_msg_cnt = MessageComposer::Long_SMS_Calculation(Update_m_templ_msg_str.size());
    emit changed();
}

void UpdateTemp::OKPressed() {
    // The text is capped again and trimmed; the trimmed text is what gets stored.
    const QString t = Trim_Str(MessageComposer::Cap_Message(Update_m_templ_msg_str));
    if (t.isEmpty()) {
        refuse(EmptyText);
        return;
    }
    if (Update_m_templ_index >= 0) {
        // A template is no duplicate of itself: changing only the white space around it, or
        // nothing, is accepted.
        if (m_templates.Check_Duplicate_Template(t) && t != Update_m_s_temp_str) {
            refuse(ExistsText);
            return;
        }
        // Replacing keeps the template at its row.
        m_templates.replaceTemplate(Update_m_templ_index, t);
    } else {
        if (m_templates.Check_Duplicate_Template(t)) {
            refuse(ExistsText);
            return;
        }
        m_templates.Create_Template_List(t);
    }
    clearFields();
    emit changed();
    // Code 1 reports that a template was saved; Cancel ends with 0.
    emit finished(1);
}

void UpdateTemp::CancelPressed() {
    clearFields();
    emit changed();
    emit finished(0);
}

void UpdateTemp::refuse(const QString& text) {
    Show_Alert(text);
    // The view compares this counter with the last value it saw, so each refusal moves the focus
    // exactly once.
    ++textFocusRequests;
    emit changed();
}

void UpdateTemp::clearFields() {
    Update_m_templ_index = -1;
    Update_m_templ_msg_str.clear();
    Update_m_s_temp_str.clear();
    Update_m_st_msg_cnt = MessageComposer::Long_SMS_Calculation(0);
    // Clearing also asks the view to drop its undo history, so the previous text cannot come back
    // through undo.
    ++undoResets;
}
