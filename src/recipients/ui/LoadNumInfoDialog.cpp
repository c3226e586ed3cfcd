/*
 * Yes/No/Cancel window for the Load_Num_Info controller: each button calls the matching controller
 * slot, and the controller's finished signal closes the dialog with its code. The window keeps no
 * state of its own.
 */
#include "recipients/ui/LoadNumInfoDialog.h"

#include "common/ui/WindowStyle.h"
#include "recipients/Load_Num_Info.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LoadNumInfoDialog::LoadNumInfoDialog(Load_Num_Info* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller) {
    setWindowTitle(tr("Add Numbers"));
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);
    auto* question = new QLabel(Load_Num_Info::QuestionText, this);
    question->setWordWrap(true);
    layout->addWidget(question);

    auto* buttons = new QDialogButtonBox(this);
    auto* yes = buttons->addButton(QDialogButtonBox::Yes);
    auto* no = buttons->addButton(QDialogButtonBox::No);
    auto* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    // Enter keeps the list: only a deliberate click on Yes empties it. No button but No may
    // become the default when it has the focus.
    yes->setAutoDefault(false);
    cancel->setAutoDefault(false);
    no->setDefault(true);
    no->setFocus();
    layout->addWidget(buttons);

    connect(yes, &QPushButton::clicked, controller, &Load_Num_Info::YESPressed);
    connect(no, &QPushButton::clicked, controller, &Load_Num_Info::NOPressed);
    connect(cancel, &QPushButton::clicked, controller, &Load_Num_Info::CancelPressed);
    // done takes the code from finished as the dialog's result.
    connect(controller, &Load_Num_Info::finished, this, &QDialog::done);
}

void LoadNumInfoDialog::reject() {
    // Going through the controller lets it choose the code, and the window then closes on its
    // finished signal.
    m_controller->CancelPressed();
}
