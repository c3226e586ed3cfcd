/*
 * Shows the row and number held by the Update_Ex_Num controller and lets the user edit the number.
 * Each edit, OK, Cancel and close goes to the controller. Whenever the controller emits changed,
 * refresh redraws the dialog from the controller's state. The dialog ends only when the controller
 * emits finished with a result code.
 */
#include "stores/ui/UpdateExNumDialog.h"

#include "common/SharedTypes.h"
#include "common/ui/WindowStyle.h"
#include "stores/Update_Ex_Num.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// m_appliedFocusRequests starts at the controller's current count, so only focus requests made
// after construction move focus in refresh.
UpdateExNumDialog::UpdateExNumDialog(Update_Ex_Num* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller)
    , m_row(new QLabel(this))
    , m_number(new QLineEdit(this))
    , m_appliedFocusRequests(controller->numberFocusRequests) {
    setWindowTitle(tr("Update Exclusion Number"));
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(tr("Row:"), m_row);
    m_number->setMaxLength(MaxNumberLength);
    form->addRow(tr("Number:"), m_number);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);

    // textEdited fires only for user edits, not for setText, so refresh writing the controller's
    // number back does not echo to the controller.
    connect(m_number, &QLineEdit::textEdited, controller, &Update_Ex_Num::setNumberText);
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, controller,
            &Update_Ex_Num::OKPressed);
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, controller,
            &Update_Ex_Num::CancelPressed);
    connect(controller, &Update_Ex_Num::changed, this, &UpdateExNumDialog::refresh);
    // finished carries the result code passed to done, so the controller decides whether the
    // dialog is accepted or rejected.
    connect(controller, &Update_Ex_Num::finished, this, &QDialog::done);
    resize(340, 120);
    refresh();
    m_number->setFocus();
}

// QDialog::reject is not called, so the window stays open until the controller emits finished.
void UpdateExNumDialog::reject() {
    m_controller->CancelPressed();
}

void UpdateExNumDialog::refresh() {
    m_row->setText(m_controller->m_row_index);
    // The text is set only when it differs, because setText would move the cursor while the user
    // is typing.
    if (m_number->text() != m_controller->m_number)
        m_number->setText(m_controller->m_number);
    // A focus request is an increase of the counter. Each refresh that sees a new value focuses
    // the field once, e.g. going from 3 to 4 gives one setFocus.
    if (m_controller->numberFocusRequests != m_appliedFocusRequests) {
        m_appliedFocusRequests = m_controller->numberFocusRequests;
        m_number->setFocus();
    }
}
