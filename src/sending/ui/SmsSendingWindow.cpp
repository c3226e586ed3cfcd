/*
 * Lays out the sending run's window: the rows table, a table of per-device figures, state and
 * advice text, totals, two progress bars and the Export, Stop and Close buttons, all fed by the
 * SMS_Sending controller. The window keeps no state of its own. Each changed signal makes refresh
 * copy the controller's WindowState into the widgets, and button clicks go straight to controller
 * slots. closeRequested closes the window with code 0.
 */
#include "sending/ui/SmsSendingWindow.h"

#include "common/ui/MiddleElideDelegate.h"
#include "common/ui/WindowStyle.h"
#include "sending/DeviceFiguresModel.h"
#include "sending/SMS_Sending.h"
#include "sending/SendingRow.h"
#include "sending/SendingTableModel.h"
#include "sending/ui/FailingRowDelegate.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

SmsSendingWindow::SmsSendingWindow(SMS_Sending* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller) {
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);

    m_table = new QTableView(this);
    m_table->setModel(controller->model());
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->setColumnWidth(0, 130);
    m_table->setColumnWidth(1, 220);
    // The Use Port column is found by its key's position in SendingRow::Keys, so its cells get a
    // MiddleElideDelegate wherever that column sits.
    m_table->setItemDelegateForColumn(int(SendingRow::Keys.indexOf(QStringLiteral("Use Port"))),
                                      new MiddleElideDelegate(m_table));
    layout->addWidget(m_table, 1);

    // Each device's figures, live: a phone that fails every message shows in red.
    m_devices = new QTableView(this);
    m_devices->setModel(controller->deviceFigures());
    m_devices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_devices->setSelectionMode(QAbstractItemView::NoSelection);
    // One delegate serves all columns, so a failing device's whole row is tinted, not a single
    // cell.
    m_devices->setItemDelegate(new FailingRowDelegate(DeviceFiguresModel::FailingRole, m_devices));
    m_devices->verticalHeader()->hide();
    m_devices->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The other columns share the remaining width, while the device column starts at 320 pixels,
    // can be dragged wider, and has long text cut in the middle.
    m_devices->horizontalHeader()->setSectionResizeMode(DeviceFiguresModel::DeviceColumn,
                                                        QHeaderView::Interactive);
    m_devices->setColumnWidth(DeviceFiguresModel::DeviceColumn, 320);
    m_devices->setTextElideMode(Qt::ElideMiddle);
    m_devices->setMaximumHeight(140);
    layout->addWidget(m_devices);

    m_state = new QLabel(this);
    QFont bold = m_state->font();
    bold.setBold(true);
    m_state->setFont(bold);
    layout->addWidget(m_state);
    m_advice = new QLabel(this);
    m_advice->setWordWrap(true);
    layout->addWidget(m_advice);

    auto* figures = new QFormLayout;
    m_total = new QLabel(this);
    m_counter = new QLabel(this);
    m_pause = new QLabel(this);
    figures->addRow(tr("Total messages:"), m_total);
    figures->addRow(tr("Sent:"), m_counter);
    // The pause row has no label; refresh sets its whole text.
    figures->addRow(QString(), m_pause);
    layout->addLayout(figures);

    m_runBar = new QProgressBar(this);
    m_activityBar = new QProgressBar(this);
    // The activity bar has a fixed range of 0 to 100, while the run bar gets its range from the
    // controller on each refresh.
    m_activityBar->setRange(0, 100);
    m_activityBar->setTextVisible(false);
    layout->addWidget(m_runBar);
    layout->addWidget(m_activityBar);

    auto* buttons = new QHBoxLayout;
    m_export = new QPushButton(tr("Export..."), this);
    m_stop = new QPushButton(tr("Stop"), this);
    m_close = new QPushButton(tr("Close"), this);
    buttons->addWidget(m_export);
    buttons->addStretch();
    buttons->addWidget(m_stop);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    connect(m_stop, &QPushButton::clicked, controller, &SMS_Sending::Stop_Btn);
    connect(m_close, &QPushButton::clicked, controller, &SMS_Sending::CancelPressed);
    connect(m_export, &QPushButton::clicked, controller, &SMS_Sending::Export_Btn);
    connect(controller, &SMS_Sending::changed, this, &SmsSendingWindow::refresh);
    // A lambda is used because done needs a result code and the signal carries none.
    connect(controller, &SMS_Sending::closeRequested, this, [this] { done(0); });
    resize(900, 680);
    refresh();
}

void SmsSendingWindow::refresh() {
    const SMS_Sending::WindowState& w = m_controller->window();
    setWindowTitle(w.title);
    m_state->setText(w.state);
    m_advice->setText(w.advice);
    m_total->setText(w.total);
    m_counter->setText(w.counter);
    m_counter->setVisible(w.counterVisible);
    m_pause->setText(w.pauseText);
    // The maximum is at least 1: a run with 0 rows would otherwise give the range 0 to 0, which
    // QProgressBar shows as a busy indicator.
    m_runBar->setRange(0, std::max(w.runBarMaximum, 1));
    m_runBar->setValue(w.runBarValue);
    m_activityBar->setValue(w.activityValue);
    m_activityBar->setVisible(w.activityVisible);
    m_stop->setVisible(w.stopVisible);
    m_stop->setEnabled(w.stopEnabled);
    m_close->setEnabled(w.closeEnabled);
    // The button reads Close only when the state text is exactly "Finish."; at any other time it
    // reads Cancel, though both call CancelPressed.
    m_close->setText(w.state == QStringLiteral("Finish.") ? tr("Close") : tr("Cancel"));
    m_export->setVisible(w.exportVisible);
    m_export->setEnabled(w.exportEnabled);
}

// Escape and the close box act only while Close is enabled; otherwise they do nothing and the
// window stays open.
void SmsSendingWindow::reject() {
    if (m_controller->window().closeEnabled)
        m_controller->CancelPressed();
}
