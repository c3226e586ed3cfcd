/*
 * Runs the sent items window. Opening reads the store on a worker thread and hands the whole list
 * to the main thread at once; until then the buttons are off and Cancel does nothing. The row
 * selection drives the details text. Clearing selected rows edits only the in-memory list, which
 * is written back to the store when Cancel closes the window, while Clear all empties the file at
 * once. Selected rows can also be inserted as recipients or exported.
 */
#include "stores/Sent_Items.h"

#include "common/RowSelection.h"
#include "common/StringHelpers.h"
#include "common/UiServices.h"
#include "common/UiThread.h"
#include "exports/StatusExport.h"
#include "recipients/RecipientListEditor.h"
#include "recipients/Recipients.h"

#include <QCoreApplication>
#include <QPointer>

const QString Sent_Items::ListEmptyText = QStringLiteral("Sent items list is empty.");
const QString Sent_Items::NoSelectionText =
    QStringLiteral("Please select at least one record from the sent items list to continue.");
const QString Sent_Items::ClearAllQuestion =
    QStringLiteral("\nThis option will clear the entire list contents. Are you sure you want to "
                   "continue clearing the entire list?");
const QString Sent_Items::InsertedText =
    QStringLiteral("Selected sent items inserted in SMS Composer successfully.");
const QString Sent_Items::NothingInsertedText = QStringLiteral(
    "Either file is corrupted or selected file contains invalid characters.\n\nOR\n\nRecipient "
    "number is skipped because of using 'Skip Dulicate Numbers' or 'Exclusion List' option.");

namespace {
const QString CountFormat = QStringLiteral("Total Items : %1");
const QString DetailsFormat =
    QStringLiteral("Number\t: %1\r\n\r\nMessage\t: %2\r\n\r\nDate\t\t: %3\r\n\r\nStatus\t: %4");
} // namespace

Sent_Items::Sent_Items(const DataFolder& folder, Recipients& recipients,
                       RecipientListEditor& listEditor, QObject* parent)
    : QObject(parent)
    , m_file(folder)
    , m_recipients(recipients)
    , m_listEditor(listEditor)
    , m_model(new SentItemTableModel(m_list, this))
    , m_export(new StatusExport(this, exportLayout())) {
    // The count label gets its text before the first load.
    Update_Send_List_Count();
}

Sent_Items::~Sent_Items() {
    // The worker captures this, so it must end before the object goes; destroying a joinable
    // std::thread would call std::terminate.
    joinLoader();
}

void Sent_Items::Open_Sent_Item_Wnd() {
    // Reading starts before the modal loop, so the window shows while the store loads.
    Load_Thread();
    UiServices::instance().runModal(this);
}

void Sent_Items::joinLoader() {
    if (m_loader.joinable())
        m_loader.join();
}

void Sent_Items::Load_Thread() {
    // A previous loader must be joined before a new thread is assigned to m_loader; assigning over
    // a joinable std::thread terminates.
    joinLoader();
    m_loading = true;
    buttonsEnabled = false;
    Prev_Index = -1;
    m_list.clear();
    m_selectedRows.clear();
    m_model->reload();
    clearDetails();
    Update_Send_List_Count();
    // The QPointer lets the posted call skip a window destroyed in the meantime; m_loading is
    // cleared on the worker after the result is posted.
    m_loader = std::thread([this, self = QPointer<Sent_Items>(this)] {
        SentItemList items = m_file.readAll();
        UiThread::post([self, items = std::move(items)]() mutable {
            if (self)
                self->LoadItems_Sent_Items(std::move(items));
        });
        m_loading = false;
        // Wake the main thread in case it waits for the loading to end.
        if (auto* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [] {}, Qt::QueuedConnection);
    });
}

void Sent_Items::LoadItems_Sent_Items(SentItemList items) {
    // The whole list changes hands at once: one model reset, however large the store.
    m_list = std::move(items);
    // Old selections and the shown detail row refer to rows that no longer exist.
    m_selectedRows.clear();
    Prev_Index = -1;
    m_model->reload();
    // Only from here can Cancel write the list back to the store.
    buttonsEnabled = true;
    Update_Send_List_Count();
}

void Sent_Items::Update_Send_List_Count() {
    // Three items give "Total Items : 3".
    _sent_list_count = CountFormat.arg(m_list.size());
    emit changed();
}

void Sent_Items::tableViewSelectionDidChange(QList<int> rows) {
    m_selectedRows = RowSelection::normalized(std::move(rows), m_list.size());
    // Details are rebuilt only when the first selected row differs from the one already shown.
    if (!m_selectedRows.isEmpty() && m_selectedRows.first() != Prev_Index)
        showDetails(m_selectedRows.first());
    emit changed();
}

void Sent_Items::showDetails(int index) {
    const SentItem& item = m_list.at(index);
    _Mess_det_edit = DetailsFormat.arg(item.Number, item.Message, item.Date, item.Status);
    Prev_Index = index;
}

void Sent_Items::clearDetails() {
    _Mess_det_edit.clear();
    Prev_Index = -1;
}

bool Sent_Items::checkSelection() {
    if (RowSelection::check(m_list.size(), m_selectedRows, ListEmptyText, NoSelectionText))
        return true;
    // When the check fails, the table is asked for focus.
    focusTable();
    return false;
}

void Sent_Items::focusTable() {
    // A counter rather than a flag, so every request is a new value for the view.
    ++tableFocusRequests;
    emit changed();
}

void Sent_Items::Clear_Sel_Btn() {
    if (!checkSelection())
        return;
    UiServices::instance().showWait(this);
    // One pass that closes the gaps, so removing k of n items costs O(n).
    auto selected = m_selectedRows.cbegin();
    qsizetype kept = 0;
    // This relies on m_selectedRows being ascending. Example with rows {1,3} of 5: row 0 stays,
    // row 2 moves to 1, row 4 moves to 2, then items from index 3 on are erased.
    for (qsizetype row = 0; row < m_list.size(); ++row) {
        if (selected != m_selectedRows.cend() && *selected == row) {
            ++selected;
            continue;
        }
        if (kept != row)
            m_list[kept] = std::move(m_list[row]);
        ++kept;
    }
    m_list.erase(m_list.begin() + kept, m_list.end());
    m_model->reload();
    m_selectedRows.clear();
    Prev_Index = -1;
    // With rows left, the first one is selected so the details pane shows it.
    if (m_list.isEmpty())
        clearDetails();
    else
        tableViewSelectionDidChange({0});
    Update_Send_List_Count();
    UiServices::instance().hideWait(this);
}

void Sent_Items::Clear_All_Btn() {
    if (m_list.isEmpty()) {
        Show_Alert(ListEmptyText);
        return;
    }
    if (!Ask_Yes_No(ClearAllQuestion))
        return;
    UiServices::instance().showWait(this);
    // Unlike clearing selected rows, the file is emptied at once, not when the window closes.
    m_file.clear();
    m_list.clear();
    m_selectedRows.clear();
    m_model->reload();
    clearDetails();
    Update_Send_List_Count();
    UiServices::instance().hideWait(this);
}

void Sent_Items::Send_To_Main_Wnd_Btn() {
    if (!checkSelection())
        return;
    const auto addition = m_listEditor.askReplaceOrAppend();
    if (addition == RecipientListEditor::BulkAddition::Cancelled)
        return;
    UiServices::instance().showWait(this);
    // A replaced list is emptied only when the first of these numbers goes in.
    m_recipients.replaceListOnFirstNumber(addition == RecipientListEditor::BulkAddition::Replace);
    qsizetype inserted = 0;
    for (const int row : std::as_const(m_selectedRows)) {
        const SentItem& item = m_list.at(row);
        // Refused numbers are not counted; the count picks the closing message.
        if (m_recipients.Insert_Admitted_Number(item.Number, item.Message))
            ++inserted;
    }
    // Switched off again so the replace mode does not carry over to later insertions.
    m_recipients.replaceListOnFirstNumber(false);
    m_recipients.Update_List_Count();
    UiServices::instance().hideWait(this);
    Show_Alert(inserted > 0 ? InsertedText : NothingInsertedText);
}

// The field order Date, Status, Number, Message must match the row order built by exportRows; only
// the Message field gets a true last flag.
RecordExport::Layout Sent_Items::exportLayout() {
    RecordExport::Layout layout{QStringLiteral("[ Parvel - Sent Items]"),
                                QStringLiteral("Sent Items"),
                                QStringLiteral("Sent Items"),
                                {},
                                1};
    for (const char* title : {"Date", "Status", "Number", "Message"})
        layout.fields.append(
            {QLatin1String(title), QStringLiteral("\t"), 60, qstrcmp(title, "Message") == 0});
    return layout;
}

QList<QStringList> Sent_Items::exportRows(const SentItemList& items) {
    QList<QStringList> rows;
    rows.reserve(items.size());
    for (const SentItem& item : items)
        rows << QStringList{item.Date, item.Status, item.Number, item.Message};
    return rows;
}

void Sent_Items::Export_Btn() {
    if (m_list.isEmpty()) {
        Show_Alert(ListEmptyText);
        focusTable();
        return;
    }
    // The whole list is exported, not just the selected rows.
    m_export->Export_Item_Function(exportRows(m_list));
}

void Sent_Items::Cancel_Btn() {
    // Until the store is read the list is not the store's: writing it back would lose records.
    if (isLoading() || !buttonsEnabled)
        return;
    UiServices::instance().showWait(this);
    // A store that cannot be written keeps its old records (logged); the window closes anyway.
    m_file.rewrite(m_list);
    UiServices::instance().hideWait(this);
    // The window ends with code 0 whether or not the rewrite succeeded.
    emit finished(0);
}
