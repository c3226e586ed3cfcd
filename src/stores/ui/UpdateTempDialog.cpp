/*
 * Edits a template message for the UpdateTemp controller. Every text change is sent to the
 * controller, and refresh copies back its title, text and character count whenever it emits
 * changed. The controller may replace or cut the text. Two counters let it ask for one-off
 * actions, clearing undo history and focusing the editor, which the dialog applies once per
 * increase. OK, Cancel, Escape and the close button all go to the controller, which ends the
 * dialog through finished.
 */
#include "stores/ui/UpdateTempDialog.h"

#include "common/ui/WindowStyle.h"
#include "stores/UpdateTemp.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

UpdateTempDialog::UpdateTempDialog(UpdateTemp* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller) {
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Template message:"), this));
    m_text = new QPlainTextEdit(this);
    layout->addWidget(m_text, 1);
    m_count = new QLabel(this);
    m_count->setAlignment(Qt::AlignRight);
    layout->addWidget(m_count);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);

    // The counters are read before the first refresh, so requests counted before the dialog
    // existed are not replayed.
    m_appliedUndoResets = controller->undoResets;
    m_appliedFocusRequests = controller->textFocusRequests;
    // textChanged also fires on setPlainText, which is why refresh blocks this signal while
    // writing.
    connect(m_text, &QPlainTextEdit::textChanged, this,
            [this] { m_controller->textDidChange(m_text->toPlainText()); });
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, controller,
            &UpdateTemp::OKPressed);
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, controller,
            &UpdateTemp::CancelPressed);
    connect(controller, &UpdateTemp::changed, this, &UpdateTempDialog::refresh);
    connect(controller, &UpdateTemp::finished, this, &QDialog::done);
    resize(520, 320);
    refresh();
    // After the first fill the cursor goes to the end, so typing appends to the existing message.
    m_text->moveCursor(QTextCursor::End);
    m_text->setFocus();
}

void UpdateTempDialog::refresh() {
    const UpdateTemp& c = *m_controller;
    setWindowTitle(c.windowTitle);
    if (m_text->toPlainText() != c.Update_m_templ_msg_str) {
        // The controller cut the text, or set it itself.
        const QSignalBlocker blocker(m_text);
        m_text->setPlainText(c.Update_m_templ_msg_str);
        m_text->moveCursor(QTextCursor::End);
    }
    if (c.undoResets != m_appliedUndoResets) {
        m_appliedUndoResets = c.undoResets;
        // Clearing the history stops undo from bringing back text the controller replaced.
        m_text->document()->clearUndoRedoStacks();
    }
    if (c.textFocusRequests != m_appliedFocusRequests) {
        m_appliedFocusRequests = c.textFocusRequests;
        m_text->setFocus();
    }
    m_count->setText(c.Update_m_st_msg_cnt);
}

void UpdateTempDialog::reject() {
    m_controller->CancelPressed();
}
