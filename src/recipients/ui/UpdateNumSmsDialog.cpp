/*
 * Window for the Update_Num_SMS controller. The number field and the message editor report user
 * edits to the controller, and on every changed signal refresh copies back its number, message,
 * counter text and focus requests. OK and Cancel go to the controller, and finished closes the
 * dialog with its code.
 */
#include "recipients/ui/UpdateNumSmsDialog.h"

#include "common/SharedTypes.h"
#include "common/ui/WindowStyle.h"
#include "recipients/Update_Num_SMS.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

UpdateNumSmsDialog::UpdateNumSmsDialog(Update_Num_SMS* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller)
    , m_number(new QLineEdit(this))
    , m_editor(new QPlainTextEdit(this))
    , m_characterCount(new QLabel(this))
    , m_appliedFocusRequests(controller->numberFocusRequests) {
    setWindowTitle(tr("Update Number and Message"));
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The same limit the controller cuts typed numbers to.
    m_number->setMaxLength(MaxNumberLength);
    form->addRow(tr("Number:"), m_number);
    form->addRow(tr("Message:"), m_editor);
    layout->addLayout(form, 1);
    m_characterCount->setAlignment(Qt::AlignRight);
    layout->addWidget(m_characterCount);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);

    // textEdited fires only for user edits, so the setText in refresh is not reported back.
    connect(m_number, &QLineEdit::textEdited, controller, &Update_Num_SMS::controlTextDidChange);
    connect(m_editor, &QPlainTextEdit::textChanged, this,
            [this] { m_controller->textDidChange(m_editor->toPlainText()); });
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, controller,
            &Update_Num_SMS::OKPressed);
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, controller,
            &Update_Num_SMS::CancelPressed);
    connect(controller, &Update_Num_SMS::changed, this, &UpdateNumSmsDialog::refresh);
    connect(controller, &Update_Num_SMS::finished, this, &QDialog::done);
    resize(460, 320);
    // Shows what fillFrom put into the controller, then leaves the cursor at the end of the
    // message.
    refresh();
    m_editor->setFocus();
    m_editor->moveCursor(QTextCursor::End);
}

void UpdateNumSmsDialog::reject() {
    m_controller->CancelPressed();
}

void UpdateNumSmsDialog::refresh() {
    // Unchanged text is not set again, so the cursor stays where it is while the user types.
    if (m_number->text() != m_controller->m_num_str)
        m_number->setText(m_controller->m_num_str);
    if (m_editor->toPlainText() != m_controller->m_msg_str) {
        // The controller cut the text or emptied it; a new text also starts a new undo history.
        const QSignalBlocker blocker(m_editor);
        m_editor->setPlainText(m_controller->m_msg_str);
        m_editor->moveCursor(QTextCursor::End);
    }
    m_characterCount->setText(m_controller->m_st_msg_cnt);
    if (m_controller->numberFocusRequests != m_appliedFocusRequests) {
        m_appliedFocusRequests = m_controller->numberFocusRequests;
        // A refused number puts the focus back in the number field.
        m_number->setFocus();
    }
}
