/*
 * Shows what the user must do with the phones before the search and passes both of its buttons to
 * the Connection_Info controller, which makes every decision. Cancel, Continue and Escape all go
 * to the controller. The window closes only when the controller emits finished, and the value it
 * sends becomes the dialog's result through QDialog::done.
 */
#include "devices/ui/ConnectionInfoDialog.h"

#include "common/ui/WindowStyle.h"
#include "devices/Connection_Info.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ConnectionInfoDialog::ConnectionInfoDialog(Connection_Info* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller) {
    setWindowTitle(tr("Connect Mobile Devices"));
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        tr("<b>Before you continue</b><ol>"
           "<li>Connect your GSM phones or modems to this computer with their USB cables (or "
           "pair them over Bluetooth) and switch them on.</li>"
           "<li>Make sure each one holds a SIM card that can send messages, and unlock the "
           "SIM if it asks for a PIN.</li>"
           "<li>Close any other program that uses the phones' serial ports.</li></ol>"
           "Continue searches every serial port for phones that can send messages. Reading a "
           "phone's details takes about twenty seconds."),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(tr("Cancel"), this);
    auto* proceed = new QPushButton(tr("Continue"), this);
    proceed->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(proceed);
    layout->addLayout(buttons);
    // Neither button closes the dialog itself; closing waits for the controller's finished signal.
    connect(cancel, &QPushButton::clicked, controller, &Connection_Info::CancelPressed);
    connect(proceed, &QPushButton::clicked, controller, &Connection_Info::Continue_Btn);
    // The controller's finished value is handed to done(), which closes the dialog with that
    // result.
    connect(controller, &Connection_Info::finished, this, &QDialog::done);
    resize(480, 260);
}

// Escape and the close button call CancelPressed instead of closing directly, so the window stays
// open unless the controller emits finished.
void ConnectionInfoDialog::reject() {
    m_controller->CancelPressed();
}
