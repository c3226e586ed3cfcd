/*
 * Builds the selected-devices window on DeviceDialog. It has a table of the chosen devices' port,
 * model, SMS mode and service centres over the controller's port list, the shared settings box
 * under it, and one OK button. Edits in the settings box reach the controller through the base
 * class. OK and Escape both call OK_Button_Presses, and the window closes only when the controller
 * emits finished.
 */
#include "devices/ui/SelectedDeviceDetailsDialog.h"

#include "devices/DeviceTableModel.h"
#include "devices/Selected_Device_Details_GSM.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// There are five keys for five headers in the same order; there is no tick column, so the model
// gets no state setter.
const QStringList ColumnKeys = {DeviceKey::ComPort, DeviceKey::Model, DeviceKey::SmsMode,
                                DeviceKey::DefSmsc, DeviceKey::CusSmsc};

} // namespace

SelectedDeviceDetailsDialog::SelectedDeviceDetailsDialog(Selected_Device_Details_GSM* controller,
                                                         QWidget* parent)
    : DeviceDialog(controller,
                   new DeviceTableModel(controller->nsPortListData, ColumnKeys,
                                        {tr("Port"), tr("Model"), tr("SMS Mode"),
                                         tr("Default SMSC"), tr("Custom SMSC")}),
                   parent)
    , m_controller(controller) {
    setWindowTitle(tr("Selected Devices"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Changes take effect for sending at once."), this));
    // Four fixed widths are set; the fifth column stretches to fill the rest.
    table()->setColumnWidth(0, 90);
    table()->setColumnWidth(1, 120);
    table()->setColumnWidth(2, 90);
    table()->setColumnWidth(3, 130);
    layout->addWidget(table(), 1);
    layout->addWidget(settingsBox());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, controller, &Selected_Device_Details_GSM::OK_Button_Presses);
    // Every controller change redraws the window, and the first refresh below shows the starting
    // state.
    connect(controller, &DeviceWindow::changed, this, &SelectedDeviceDetailsDialog::refresh);
    resize(640, 520);
    refresh();
}

// Escape and the close button go through OK's handler, so closing always passes the controller's
// check.
void SelectedDeviceDetailsDialog::reject() {
    m_controller->OK_Button_Presses();
}
