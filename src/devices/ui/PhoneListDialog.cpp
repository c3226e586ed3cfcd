/*
 * Builds the connection wizard's window on DeviceDialog. It has a model over the controller's port
 * list with a tickable Use column, a read-only details pane beside the shared settings box, the
 * scan progress bar and the wizard's buttons. Every button is forwarded to Phone_List_Wnd, and its
 * enabled state comes from the controller. The controller's changed signal drives refresh, which
 * shows the progress and the details and then lets the base redraw the table and the settings.
 */
#include "devices/ui/PhoneListDialog.h"

#include "devices/DeviceTableModel.h"
#include "devices/Phone_List_Wnd.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The status column says what stops a phone (its SIM waiting for the PIN or the PUK).
const QStringList ColumnKeys = {DeviceKey::State,     DeviceKey::ComPort,  DeviceKey::Model,
                                DeviceKey::Imei,      DeviceKey::Operator, DeviceKey::Signal,
                                DeviceKey::PortStatus};

// The seven column keys and seven headers pair up by position, so a new column needs an entry in
// both lists in the same place.
DeviceTableModel* deviceModel(Phone_List_Wnd* controller) {
    auto* model = new DeviceTableModel(
        controller->nsPortListData, ColumnKeys,
        {QObject::tr("Use"), QObject::tr("Port"), QObject::tr("Model"), QObject::tr("IMEI"),
         QObject::tr("Operator"), QObject::tr("Signal"), QObject::tr("Status")});
    // A tick in a row's box is passed on as that row index and its new state to setDeviceTicked.
    model->setStateSetter([controller](int row, bool on) { controller->setDeviceTicked(row, on); });
    return model;
}

} // namespace

PhoneListDialog::PhoneListDialog(Phone_List_Wnd* controller, QWidget* parent)
    : DeviceDialog(controller, deviceModel(controller), parent)
    , m_controller(controller)
    , m_details(new QPlainTextEdit(this))
    , m_progress(new QProgressBar(this)) {
    setWindowTitle(tr("Mobiles Connection Wizard"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Tick the devices to send messages through, then press "
                                    "Select. Highlight a device to see its details."),
                                 this));
    // Only the first five columns get fixed widths, because the base stretches the last one.
    table()->setColumnWidth(0, 40);
    table()->setColumnWidth(1, 90);
    table()->setColumnWidth(2, 110);
    table()->setColumnWidth(3, 140);
    table()->setColumnWidth(4, 120);
    layout->addWidget(table(), 1);

    auto* middle = new QHBoxLayout;
    m_details->setReadOnly(true);
    m_details->setPlaceholderText(tr("Device details"));
    middle->addWidget(m_details, 1);
    middle->addWidget(settingsBox(), 1);
    layout->addLayout(middle);

    auto* scan = new QHBoxLayout;
    scan->addWidget(m_progress, 1);
    auto* stop = new QPushButton(tr("Stop"), this);
    auto* search = new QPushButton(tr("Search Mobile Device Again"), this);
    scan->addWidget(stop);
    scan->addWidget(search);
    layout->addLayout(scan);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(tr("Continue Offline"), this);
    auto* select = new QPushButton(tr("Select"), this);
    select->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(select);
    layout->addLayout(buttons);

    bindEnabled(DeviceWindow::Control::DetailsText, m_details);
    bindEnabled(DeviceWindow::Control::StopBtn, stop);
    bindEnabled(DeviceWindow::Control::SearchBtn, search);
    bindEnabled(DeviceWindow::Control::CancelBtn, cancel);
    bindEnabled(DeviceWindow::Control::SelectBtn, select);
    connect(stop, &QPushButton::clicked, controller, &Phone_List_Wnd::Stopmodem_Searching_pressed);
    connect(search, &QPushButton::clicked, controller, &Phone_List_Wnd::Search_dev_Pressed);
    connect(cancel, &QPushButton::clicked, controller, &Phone_List_Wnd::ContinueOfflinePressed);
    connect(select, &QPushButton::clicked, controller, &Phone_List_Wnd::Sel_Device_Pressed);
    // Every controller change redraws the whole window.
    connect(controller, &DeviceWindow::changed, this, &PhoneListDialog::refresh);
    resize(820, 620);
    // The first refresh shows the controller's state before any change has been signalled.
    refresh();
}

// Escape and the close button behave exactly like Continue Offline.
void PhoneListDialog::reject() {
    m_controller->ContinueOfflinePressed();
}

void PhoneListDialog::refresh() {
    const Phone_List_Wnd& c = *m_controller;
    // std::max keeps the range from being inverted; for example, a minimum of 0 with a maximum of
    // -1 becomes 0..0, and Qt shows a 0..0 bar as a busy indicator.
    m_progress->setRange(c.progressMinimum, std::max(c.progressMinimum, c.progressMaximum));
    m_progress->setValue(c.progressValue);
    // The text is replaced only when it differs, so an unchanged pane keeps its scroll position
    // and selection.
    if (m_details->toPlainText() != c.m_dev_det_str)
        m_details->setPlainText(c.m_dev_det_str);
    // The base redraw comes last, after this window's own parts, as DeviceDialog::refresh expects.
    DeviceDialog::refresh();
}
