/*
 * Controller of the new-message-for-selected dialog. Opening clears the shown list, disables the
 * buttons and starts a detached worker that gathers the selected numbers from copies of the list
 * and the selection. The worker posts its result back, and listLoaded takes it only if it belongs
 * to the latest opening. The view reads the public fields on changed and reloads its table on
 * listReloaded. OKPressed writes the capped message into the selected entries after the user
 * answers yes.
 */
#include "recipients/Update_Sel_Num_SMS.h"

#include "common/StringHelpers.h"
#include "common/Timing.h"
#include "common/UiServices.h"
#include "common/UiThread.h"
#include "recipients/MessageComposer.h"
#include "recipients/RecipientListEditor.h"

#include <QPointer>

#include <future>
#include <memory>
#include <thread>

const QString Update_Sel_Num_SMS::ApplyQuestion = QStringLiteral(
    "This action will copy the above message to the selected numbers in the list. The messages "
    "of rest of the numbers remain unchanged.\n\nDo you want to continue?");

namespace {

const QString SelectedCountFormat = QStringLiteral("Total Selected Numbers : %1");

} // namespace

Update_Sel_Num_SMS::Update_Sel_Num_SMS(RecipientListEditor& editor, QObject* parent)
    : QObject(parent)
    , m_st_num_cnt(SelectedCountFormat.arg(0))
    , m_st_msg_cnt(MessageComposer::Long_SMS_Calculation(0))
    , m_editor(editor) {}

int Update_Sel_Num_SMS::Open_Update_Sel_Num_SMS_Dialog() {
    // Each opening gets a new number, and a result carrying an older one is dropped.
    const int generation = ++m_loadGeneration;
    buttonsEnabled = false;
    List_data_Object.clear();
    Update_num_Count();
    emit listReloaded();

    // The worker reads copies of the list and the selection; the dialog's own list changes
    // only on the main thread. The modal dialog keeps the main list still meanwhile.
    auto loaded = std::make_shared<std::promise<void>>();
    std::future<void> done = loaded->get_future();
    const QPointer<Update_Sel_Num_SMS> self(this);
    std::thread([self, generation, loaded, list = m_editor.list(), rows = m_editor.selectedRows()] {
        const QStringList numbers = LoadItems_Sel_Numbers(list, rows);
        // Signalled before the post, so the wait below ends as soon as the numbers exist, not when
        // they are shown.
        loaded->set_value();
        // The QPointer is checked where the posted lambda runs, so a controller destroyed in the
        // meantime is never touched.
        UiThread::post([self, generation, numbers] {
            if (self)
                self->listLoaded(generation, numbers);
        });
    }).detach();
    // Usually the numbers are there at once and the dialog opens complete.
    done.wait_for(Timing::seconds(1));
    return UiServices::instance().runModal(this);
}

QStringList Update_Sel_Num_SMS::LoadItems_Sel_Numbers(const RecipientList& list,
                                                      const QList<int>& rows) {
    QStringList numbers;
    numbers.reserve(rows.size());
    for (const int row : rows) {
        // Rows outside the list are skipped, while order and duplicates are kept. For rows {4, 1}
        // of a three-entry list, only row 1's number comes back, and only if it is not blank.
        if (row < 0 || row >= list.size())
            continue;
        const QString number = Trim_Str(list.at(row).Number);
        if (!number.isEmpty())
            numbers.append(number);
    }
    return numbers;
}

void Update_Sel_Num_SMS::listLoaded(int generation, const QStringList& numbers) {
    // A list gathered for an earlier opening arrives with an older generation and is ignored.
    if (generation != m_loadGeneration)
        return;
    List_data_Object = numbers;
    buttonsEnabled = true;
    Update_num_Count();
    emit listReloaded();
}

void Update_Sel_Num_SMS::Update_num_Count() {
    m_st_num_cnt = SelectedCountFormat.arg(List_data_Object.size());
    emit changed();
}

void Update_Sel_Num_SMS::textDidChange(const QString& text) {
    m_msg_str = MessageComposer::Cap_Message(text);
    m_st_msg_cnt = MessageComposer::Long_SMS_Calculation(m_msg_str.size());
    emit changed();
}

void Update_Sel_Num_SMS::OKPressed() {
    // Ignored while the numbers are still loading.
    if (!buttonsEnabled)
        return;
    const QString message = MessageComposer::Cap_Message(m_msg_str);
    if (message.isEmpty()) {
        Show_Alert(RecipientListEditor::EnterMessageText);
        ++editorFocusRequests;
        emit changed();
        return;
    }
    if (!Ask_Yes_No(ApplyQuestion))
        return;
    UiServices::instance().showWait(this);
    m_editor.applyMessage(RecipientListEditor::Target::Selected, message);
    UiServices::instance().hideWait(this);
    end(1);
}

void Update_Sel_Num_SMS::CancelPressed() {
    // While loading, Cancel does nothing, and neither does Escape, which reaches here through the
    // view's reject.
    if (buttonsEnabled)
        end(0);
}

// The gathered numbers are left as they are; the next opening clears them.
void Update_Sel_Num_SMS::end(int code) {
    m_result = code;
    m_msg_str.clear();
    m_st_msg_cnt = MessageComposer::Long_SMS_Calculation(0);
    emit changed();
    emit finished(code);
}
