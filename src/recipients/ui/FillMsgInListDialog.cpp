/*
 * Window for the Fill_Msg_In_List controller: every click is forwarded to the controller, and the
 * window only mirrors its state. On each changed signal, refresh sets the three choices from the
 * controller's flags, and finished closes the dialog with the controller's code.
 */
#include "recipients/ui/FillMsgInListDialog.h"

#include "common/ui/WindowStyle.h"
#include "recipients/Fill_Msg_In_List.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FillMsgInListDialog::FillMsgInListDialog(Fill_Msg_In_List* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller) {
    setWindowTitle(tr("Apply Message to List"));
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(tr("Copy the message of the composer box to:"), this);
    layout->addWidget(text);
    m_all = new QRadioButton(tr("All numbers in the list"), this);
    m_selected = new QRadioButton(tr("The selected numbers"), this);
    m_blank = new QRadioButton(tr("The numbers without a message"), this);
    // The controller decides which one is ticked.
    for (QRadioButton* choice : {m_all, m_selected, m_blank}) {
        // With auto-exclusion off, Qt does not untick the other choices by itself; after each
        // click, refresh sets all three from the controller's flags.
        choice->setAutoExclusive(false);
        layout->addWidget(choice);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);

    connect(m_all, &QRadioButton::clicked, controller, &Fill_Msg_In_List::Fill_To_ALL_Pressed);
    connect(m_selected, &QRadioButton::clicked, controller,
            &Fill_Msg_In_List::Fill_To_Selected_Pressed);
    connect(m_blank, &QRadioButton::clicked, controller, &Fill_Msg_In_List::Fill_To_Blank_Pressed);
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, controller,
            &Fill_Msg_In_List::OKPressed);
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, controller,
            &Fill_Msg_In_List::CancelPressed);
    connect(controller, &Fill_Msg_In_List::changed, this, &FillMsgInListDialog::refresh);
    // done takes the code from finished as the dialog's result.
    connect(controller, &Fill_Msg_In_List::finished, this, &QDialog::done);
    // Shows the flags as they stand before any click.
    refresh();
}

void FillMsgInListDialog::reject() {
    // QDialog::reject is not called, so the window closes only when the controller emits finished.
    m_controller->CancelPressed();
}

void FillMsgInListDialog::refresh() {
    m_all->setChecked(m_controller->_fill_msg_all);
    m_selected->setChecked(m_controller->_fill_msg_selected);
    m_blank->setChecked(m_controller->_fill_msg_blank);
}
