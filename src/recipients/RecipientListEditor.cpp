/*
 * Carries out the main window's list commands on the Recipients list, opening modal dialogs
 * through UiServices and ending each change with notifyChanged so bound windows refresh. The
 * selection lives here as row indexes into the list. Removal and replacement update it and report
 * number changes to the number-admission index entry by entry. The listEmptied connection clears
 * the selection whenever Recipients empties the list. Focus requests are counters that whoever
 * watches them can react to.
 */
#include "recipients/RecipientListEditor.h"

#include "common/RowSelection.h"
#include "common/StringHelpers.h"
#include "common/UiServices.h"
#include "recipients/Fill_Msg_In_List.h"
#include "recipients/Load_Num_Info.h"
#include "recipients/MessageComposer.h"
#include "recipients/Recipients.h"
#include "recipients/Update_Num_SMS.h"
#include "recipients/Update_Sel_Num_SMS.h"

#include <algorithm>

const QString RecipientListEditor::ListEmptyText =
    QStringLiteral("Phone numbers-Messages list is empty.");
const QString RecipientListEditor::NoSelectionText = QStringLiteral(
    "Please select at least one record from the phone numbers-messages list to continue.");
const QString RecipientListEditor::EnterMessageText =
    QStringLiteral("Please enter some text message.");
const QString RecipientListEditor::SelectOnlyOneText =
    QStringLiteral("Please select only one record to update.");
const QString RecipientListEditor::ClearAllQuestion =
    QStringLiteral("\nThis option will clear the entire list contents. Are you sure you want to "
                   "continue clearing the entire list?");

RecipientListEditor::RecipientListEditor(Recipients& recipients, QObject* parent)
    : QObject(parent)
    , m_recipients(recipients)
    , m_fillMsgInList(new Fill_Msg_In_List(*this, this))
    , m_loadNumInfo(new Load_Num_Info(this))
    , m_updateSelNumSms(new Update_Sel_Num_SMS(*this, this))
    , m_updateNumSms(new Update_Num_SMS(*this, this)) {
    // Any emptying of the list reported by Recipients drops the selection, since its row indexes
    // would point past the end.
    connect(&m_recipients, &Recipients::listEmptied, this, [this] { m_selectedRows.clear(); });
}

const RecipientList& RecipientListEditor::list() const {
    return m_recipients.nsListDataObject;
}

void RecipientListEditor::setSelectedRows(QList<int> rows) {
    // Notifying only on a real change keeps the two-way mirroring with the table from echoing the
    // same selection back and forth.
    rows = RowSelection::normalized(std::move(rows), list().size());
    if (rows == m_selectedRows)
        return;
    m_selectedRows = std::move(rows);
    m_recipients.notifyChanged();
}

void RecipientListEditor::Fill_Msg_Btn() {
    if (list().isEmpty()) {
        Show_Alert(ListEmptyText);
        emit numberFieldFocusRequested(false);
        return;
    }
    if (m_recipients.composerText.isEmpty()) {
        Show_Alert(EnterMessageText);
        ++composerFocusRequests;
        m_recipients.notifyChanged();
        return;
    }
    // The copy is capped before the dialog opens. When capping shortened it, the composer itself
    // is updated so it shows what will be applied.
    const QString copy = MessageComposer::Cap_Message(m_recipients.composerText);
    MessageComposer::setComposerCopy(copy);
    if (copy != m_recipients.composerText)
        m_recipients.textDidChange(copy);
    // Only a dialog result of 1 counts as applied; any other result leaves prev_composer_msg as it
    // was.
    if (UiServices::instance().runModal(m_fillMsgInList) != 1)
        return;
    m_recipients.prev_composer_msg = copy;
    m_recipients.notifyChanged();
}

bool RecipientListEditor::checkSelection() {
    // When the check fails it has already told the user, and the table is asked for focus so a row
    // can be picked.
    if (RowSelection::check(list().size(), m_selectedRows, ListEmptyText, NoSelectionText))
        return true;
    focusTable();
    return false;
}

void RecipientListEditor::Update_Sel_Msgs_Btn() {
    if (!checkSelection())
        return;
    if (m_updateSelNumSms->Open_Update_Sel_Num_SMS_Dialog() == 1)
        m_recipients.notifyChanged();
}

void RecipientListEditor::doubleClickInTable() {
    // A double click with nothing selected is ignored. With several rows selected only an alert is
    // shown, because the edit dialog works on one entry.
    if (m_selectedRows.isEmpty())
        return;
    if (m_selectedRows.size() > 1) {
        Show_Alert(SelectOnlyOneText);
        return;
    }
    OnGetSelected();
}

void RecipientListEditor::OnGetSelected() {
    // The bound check guards against a selection that outlived a shrinking list.
    if (m_selectedRows.isEmpty() || m_selectedRows.first() >= list().size())
        return;
    const int row = m_selectedRows.first();
    m_updateNumSms->fillFrom(row, list().at(row));
    if (UiServices::instance().runModal(m_updateNumSms) == 1)
        m_recipients.notifyChanged();
}

void RecipientListEditor::Clear_Sel_Btn() {
    if (!checkSelection())
        return;
    emit waitSheetRequested(true);
    // After removal the old row indexes no longer fit the list, so the selection becomes the first
    // row when entries remain, or nothing.
    removeSelectedEntries();
    m_selectedRows.clear();
    if (!list().isEmpty())
        m_selectedRows.append(0);
    m_recipients.notifyChanged();
    m_recipients.Update_List_Count();
    emit waitSheetRequested(false);
    if (list().isEmpty())
        emit numberFieldFocusRequested(true);
}

void RecipientListEditor::Clear_All_Btn() {
    if (list().isEmpty()) {
        Show_Alert(ListEmptyText);
        return;
    }
    if (!Ask_Yes_No(ClearAllQuestion))
        return;
    emit waitSheetRequested(true);
    removeAllEntries();
    m_recipients.Update_List_Count();
    emit numberFieldFocusRequested(true);
    emit waitSheetRequested(false);
}

bool RecipientListEditor::Blank_Msg_Chk() const {
    return Blank_Msg_Chk(list(), m_recipients.composerText);
}

// Returns false at the first entry with a message; when no entry has one, the composer decides. An
// empty list with an empty composer gives true.
bool RecipientListEditor::Blank_Msg_Chk(const RecipientList& list, const QString& composerText) {
    for (const RecipientEntry& entry : list) {
        if (!entry.Message.isEmpty())
            return false;
    }
    return composerText.isEmpty();
}

bool RecipientListEditor::hasBlankMessage() const {
    return std::any_of(list().begin(), list().end(),
                       [](const RecipientEntry& entry) { return entry.Message.isEmpty(); });
}

void RecipientListEditor::applyMessage(Target target, const QString& message) {
    RecipientList& entries = m_recipients.nsListDataObject;
    switch (target) {
    case Target::All:
        for (RecipientEntry& entry : entries)
            entry.Message = message;
        break;
    case Target::Selected:
        // Selected rows past the end are skipped rather than indexed.
        for (const int row : std::as_const(m_selectedRows)) {
            if (row < entries.size())
                entries[row].Message = message;
        }
        break;
    case Target::Blank:
        for (RecipientEntry& entry : entries) {
            if (entry.Message.isEmpty())
                entry.Message = message;
        }
        break;
    }
    m_recipients.notifyChanged();
}

void RecipientListEditor::replaceEntry(int index, const RecipientEntry& entry) {
    RecipientList& entries = m_recipients.nsListDataObject;
    if (index < 0 || index >= entries.size()) {
        Log_Exception(QStringLiteral("no recipient entry at %1 to update").arg(index));
        return;
    }
    const QString oldNumber = entries.at(index).Number;
    entries[index] = entry;
    // The admission index is told only when the number actually changed; editing just the message
    // of an entry leaves the index untouched.
    if (oldNumber != entry.Number)
        m_recipients.numberAdmission().numberReplaced(oldNumber, entry.Number);
    m_recipients.notifyChanged();
}

void RecipientListEditor::removeAllEntries() {
    m_recipients.removeAllEntries();
}

RecipientListEditor::BulkAddition RecipientListEditor::askReplaceOrAppend() {
    if (list().isEmpty())
        return BulkAddition::Append;
    // An empty list has nothing to replace, so no dialog is shown. Otherwise a modal result of 1
    // means replace, 0 means append, and any other result cancels.
    switch (UiServices::instance().runModal(m_loadNumInfo)) {
    case 1:
        return BulkAddition::Replace;
    case 0:
        return BulkAddition::Append;
    default:
        return BulkAddition::Cancelled;
    }
}

void RecipientListEditor::removeSelectedEntries() {
    // One pass that closes the gaps, so removing k of n entries costs O(n), not O(k * n).
    RecipientList& entries = m_recipients.nsListDataObject;
    NumberAdmission& index = m_recipients.numberAdmission();
    auto selected = m_selectedRows.cbegin();
    qsizetype kept = 0;
    // The walk needs m_selectedRows ascending and without repeats, because one cursor advances
    // through it in step with the rows. E.g. five entries with rows {1, 3} selected: each removed
    // number is reported to the index, rows 0, 2 and 4 move to 0, 1 and 2, and the tail from 3 is
    // erased.
    for (qsizetype row = 0; row < entries.size(); ++row) {
        if (selected != m_selectedRows.cend() && *selected == row) {
            index.numberRemoved(entries.at(row).Number);
            ++selected;
            continue;
        }
        if (kept != row)
            entries[kept] = std::move(entries[row]);
        ++kept;
    }
    entries.erase(entries.begin() + kept, entries.end());
}

void RecipientListEditor::focusTable() {
    // Raising the counter makes each request a new value, distinct from the last one, for whoever
    // watches it.
    ++tableFocusRequests;
    m_recipients.notifyChanged();
}
