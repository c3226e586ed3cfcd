/*
 * Window for the Manually_Add_Num controller. Each edit sends the whole text and its line count to
 * the controller, and each changed signal brings the controller's text, count label and focus
 * requests back into the window. OK and Cancel go to the controller, whose finished signal closes
 * the dialog.
 */
#include "recipients/ui/ManuallyAddNumDialog.h"

#include "common/ui/WindowStyle.h"
#include "recipients/Manually_Add_Num.h"

#include <QAbstractTextDocumentLayout>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

ManuallyAddNumDialog::ManuallyAddNumDialog(Manually_Add_Num* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller)
    , m_editor(new QPlainTextEdit(this))
    , m_lineCount(new QLabel(this))
    , m_appliedFocusRequests(controller->editorFocusRequests) {
    setWindowTitle(tr("Add Numbers"));
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        tr("Type or paste numbers, one per line (numbers separated by tabs are taken apart):"),
        this));
    // Starts with whatever text the controller already holds.
    m_editor->setPlainText(controller->_numberEdit);
    layout->addWidget(m_editor, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("Lines:"), this));
    bottom->addWidget(m_lineCount);
    bottom->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, controller,
            &Manually_Add_Num::OKPressed);
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, controller,
            &Manually_Add_Num::CancelPressed);
    connect(m_editor, &QPlainTextEdit::textChanged, this, &ManuallyAddNumDialog::textChanged);
    connect(controller, &Manually_Add_Num::changed, this, &ManuallyAddNumDialog::refresh);
    connect(controller, &Manually_Add_Num::finished, this, &QDialog::done);
    resize(420, 360);
    refresh();
    m_editor->setFocus();
}

void ManuallyAddNumDialog::reject() {
    m_controller->CancelPressed();
}

void ManuallyAddNumDialog::textChanged() {
    // A plain-text editor's layout measures the document in laid-out lines.
    const int lines =
        static_cast<int>(m_editor->document()->documentLayout()->documentSize().height());
    // The controller gets the text together with its laid-out line count on every change.
    m_controller->textDidChange(m_editor->toPlainText(), lines);
}

void ManuallyAddNumDialog::refresh() {
    // The text is replaced only when the controller changed it, because setPlainText emits
    // textChanged, which sends the text back to the controller and resets the cursor.
    if (m_editor->toPlainText() != m_controller->_numberEdit)
        m_editor->setPlainText(m_controller->_numberEdit);
    m_lineCount->setText(m_controller->m_st_cnt);
    // The controller asks for focus by raising its counter, and each new value is applied once.
    if (m_controller->editorFocusRequests != m_appliedFocusRequests) {
        m_appliedFocusRequests = m_controller->editorFocusRequests;
        m_editor->setFocus();
    }
}
