/*
 * Window for the Update_Sel_Num_SMS controller: a read-only table of the gathered numbers and
 * their count, next to the message editor, its counter, Apply and Cancel. Editor changes go to the
 * controller. Each changed signal triggers refresh, which copies back the message, both counters,
 * the buttons' enabled state and focus requests. listReloaded makes the table model reload, and
 * finished closes the dialog with the controller's code.
 */
#include "recipients/ui/UpdateSelNumSmsDialog.h"

#include "common/ui/WindowStyle.h"
#include "recipients/NumberListModel.h"
#include "recipients/Update_Sel_Num_SMS.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextCursor>
#include <QVBoxLayout>

UpdateSelNumSmsDialog::UpdateSelNumSmsDialog(Update_Sel_Num_SMS* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller)
    , m_model(new NumberListModel(controller->List_data_Object, this))
    , m_list(new QTableView(this))
    , m_count(new QLabel(this))
    , m_editor(new QPlainTextEdit(this))
    , m_characterCount(new QLabel(this))
    , m_apply(new QPushButton(tr("Apply"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
    , m_appliedFocusRequests(controller->editorFocusRequests) {
    setWindowTitle(tr("New Message for Selected Numbers"));
    WindowStyle::apply(this);
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    m_list->setModel(m_model);
    // The table only shows numbers; they cannot be selected or edited.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->horizontalHeader()->setStretchLastSection(true);
    left->addWidget(m_list, 1);
    left->addWidget(m_count);
    // The left and right columns share the width in a ratio of 2 to 3.
    layout->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(tr("Message for the selected numbers:"), this));
    right->addWidget(m_editor, 1);
    m_characterCount->setAlignment(Qt::AlignRight);
    right->addWidget(m_characterCount);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_apply);
    buttons->addWidget(m_cancel);
    right->addLayout(buttons);
    layout->addLayout(right, 3);

    connect(m_editor, &QPlainTextEdit::textChanged, this,
            [this] { m_controller->textDidChange(m_editor->toPlainText()); });
    connect(m_apply, &QPushButton::clicked, controller, &Update_Sel_Num_SMS::OKPressed);
    connect(m_cancel, &QPushButton::clicked, controller, &Update_Sel_Num_SMS::CancelPressed);
    connect(controller, &Update_Sel_Num_SMS::changed, this, &UpdateSelNumSmsDialog::refresh);
    connect(controller, &Update_Sel_Num_SMS::listReloaded, this,
            &UpdateSelNumSmsDialog::reloadList);
    connect(controller, &Update_Sel_Num_SMS::finished, this, &QDialog::done);
    resize(620, 400);
    // Takes the controller's state as it stands when the window is built.
    refresh();
    m_editor->setFocus();
}

void UpdateSelNumSmsDialog::reject() {
    // Goes through the controller, which ignores Cancel while the numbers are still loading.
    m_controller->CancelPressed();
}

void UpdateSelNumSmsDialog::reloadList() {
    // Runs after the controller clears the list and again when the gathered numbers arrive.
    m_model->reload();
    // Each new list is shown from its first number.
    m_list->scrollToTop();
}

void UpdateSelNumSmsDialog::refresh() {
    if (m_editor->toPlainText() != m_controller->m_msg_str) {
        // The controller cut the text or emptied it; a new text also starts a new undo history.
        const QSignalBlocker blocker(m_editor);
        m_editor->setPlainText(m_controller->m_msg_str);
        m_editor->moveCursor(QTextCursor::End);
    }
    m_characterCount->setText(m_controller->m_st_msg_cnt);
    m_count->setText(m_controller->m_st_num_cnt);
    // Both buttons stay disabled while the controller is still gathering numbers.
    m_apply->setEnabled(m_controller->buttonsEnabled);
    m_cancel->setEnabled(m_controller->buttonsEnabled);
    if (m_controller->editorFocusRequests != m_appliedFocusRequests) {
        m_appliedFocusRequests = m_controller->editorFocusRequests;
        m_editor->setFocus();
    }
}
