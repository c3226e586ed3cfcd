/*
 * Shows the apply-to-list choice as two radio buttons with OK, Continue and Cancel, and sends
 * every click to the Send_Msg_Info controller, which holds the state. After each changed signal,
 * refresh copies the controller's fillAll and fillBlank into the buttons. The controller's
 * finished signal closes the dialog through done, which also ends exec.
 */
#include "sending/ui/SendMsgInfoDialog.h"

#include "common/ui/WindowStyle.h"
#include "sending/Send_Msg_Info.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

SendMsgInfoDialog::SendMsgInfoDialog(Send_Msg_Info* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller) {
    setWindowTitle(tr("Apply message to list"));
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        tr("The message in the composer can be applied to the recipient list before sending."),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);
    m_all = new QRadioButton(tr("Apply to all numbers in the list"), this);
    m_blank = new QRadioButton(tr("Apply only to numbers without a message"), this);
    // With auto-exclusivity off, the controller alone decides which button is checked, if either,
    // and refresh mirrors that choice. With it on, Qt would keep exactly one checked and would not
    // let a checked button be unchecked by a click.
    m_all->setAutoExclusive(false);
    m_blank->setAutoExclusive(false);
    layout->addWidget(m_all);
    layout->addWidget(m_blank);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    auto* proceed = buttons->addButton(tr("Continue"), QDialogButtonBox::ActionRole);
    auto* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    connect(m_all, &QRadioButton::clicked, controller, &Send_Msg_Info::Fill_To_ALL_Pressed);
    connect(m_blank, &QRadioButton::clicked, controller, &Send_Msg_Info::Fill_To_Blank_Pressed);
    connect(ok, &QPushButton::clicked, controller, &Send_Msg_Info::OKPressed);
    connect(proceed, &QPushButton::clicked, controller, &Send_Msg_Info::ContinuePressed);
    connect(cancel, &QPushButton::clicked, controller, &Send_Msg_Info::CancelPressed);
    connect(controller, &Send_Msg_Info::changed, this, &SendMsgInfoDialog::refresh);
    connect(controller, &Send_Msg_Info::finished, this, &QDialog::done);
    // Sets the starting checks from the controller, since no changed signal has arrived yet.
    refresh();
}

void SendMsgInfoDialog::refresh() {
    m_all->setChecked(m_controller->fillAll());
    m_blank->setChecked(m_controller->fillBlank());
}

// QDialog::reject is not called, so Escape or the close box does not close the window by itself.
// The window closes only when the controller emits finished.
void SendMsgInfoDialog::reject() {
    m_controller->CancelPressed();
}
