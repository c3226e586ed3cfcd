/*
 * Builds the automated connection test dialog as a view over Automated_GSM_Sending: two read-only
 * tables on the controller's port and case lists, a field form, a test bar and Use and Close
 * buttons. User actions go straight to controller slots; the controller's changed signal calls
 * refresh, which copies the controller's state into every widget, and finished closes the dialog.
 * Rows selected by refresh are shown with signals blocked, so they do not echo back to the
 * controller. Focus moves only when the controller's focus request count has changed since it was
 * last applied.
 */
#include "devices/ui/AutomatedGsmSendingDialog.h"

#include "common/SharedTypes.h"
#include "common/ui/ClickableLabel.h"
#include "common/ui/WindowStyle.h"
#include "devices/DeviceTableModel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace {

using Control = Automated_GSM_Sending::Control;

void showText(QLineEdit* edit, const QString& text) {
    // Sets the text only when it differs, so a refresh while the user types does not move the
    // edit's cursor.
    if (edit->text() != text)
        edit->setText(text);
}

QLineEdit* readOnlyField(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

QTableView* tableFor(DeviceTableModel* model, QWidget* parent) {
    auto* table = new QTableView(parent);
    // The table becomes the model's parent and deletes it with itself.
    model->setParent(table);
    table->setModel(model);
    // One whole row at a time and no editing: each row is one record, and the lists change only
    // through the controller.
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    return table;
}

// Shows row as the table's selection without telling the controller again.
void showSelectedRow(QTableView* table, DeviceTableModel* model, qint64 row) {
    // Blocking the selection model keeps selectRow and clearSelection from calling
    // tableViewSelectionDidChange or caseSelectionDidChange back.
    const QSignalBlocker blocker(table->selectionModel());
    model->sync();
    // row is checked against the count after sync; -1, or a row past the end such as 0 in an empty
    // list, clears the selection instead.
    if (row >= 0 && row < model->rowCount()) {
        table->selectRow(static_cast<int>(row));
        table->scrollTo(model->index(static_cast<int>(row), 0));
    } else {
        table->clearSelection();
    }
}

qint64 selectedRow(QTableView* table) {
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    // With single selection there is at most one row; -1 means none is selected.
    return rows.isEmpty() ? -1 : rows.first().row();
}

} // namespace

AutomatedGsmSendingDialog::AutomatedGsmSendingDialog(Automated_GSM_Sending* controller,
                                                     QWidget* parent)
    : QDialog(parent)
    , m_controller(controller)
    , m_portModel(new DeviceTableModel(
          controller->nsPortListData,
          {DeviceKey::ComPort, DeviceKey::Model, ConnectionTestKey::SettingUse},
          {tr("Port"), tr("Model"), tr("Applied")}))
    , m_caseModel(new DeviceTableModel(
          controller->nsCaseListData,
          {ConnectionTestKey::PossibleCase, ConnectionTestKey::Description,
           ConnectionTestKey::Status},
          {tr("Case"), tr("Connection settings"), tr("Status of the test message")}))
    , m_ports(tableFor(m_portModel, this))
    , m_cases(tableFor(m_caseModel, this))
    , m_info(new QPlainTextEdit(this))
    , m_appliedFocusRequests(controller->focusRequests()) {
    setWindowTitle(tr("Automated Connection Test"));
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        tr("The test sends one message to your own phone for each way the device could send: "
           "in PDU or text mode, through its own or a custom service centre. Select the "
           "settings whose message arrived and press Use Settings."),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* top = new QHBoxLayout;
    // Widths are in pixels; the last column of each table stretches to fill the rest.
    m_ports->setColumnWidth(0, 90);
    m_ports->setColumnWidth(1, 110);
    top->addWidget(m_ports, 1);
    top->addWidget(buildFields(), 1);
    layout->addLayout(top);
    m_info->setReadOnly(true);
    m_info->setPlaceholderText(tr("Device details"));
    m_info->setMaximumHeight(140);
    layout->addWidget(m_info);

    m_cases->setColumnWidth(0, 70);
    m_cases->setColumnWidth(1, 220);
    layout->addWidget(m_cases, 1);
    layout->addWidget(buildTestBar());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* use = new QPushButton(tr("Use Settings"), this);
    auto* close = new QPushButton(tr("Close"), this);
    buttons->addWidget(use);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    Automated_GSM_Sending* c = controller;
    // Each change sends the row selected at that moment, or -1 when the selection was cleared.
    connect(m_ports->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_controller->tableViewSelectionDidChange(selectedRow(m_ports)); });
    connect(m_cases->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_controller->caseSelectionDidChange(selectedRow(m_cases)); });
    connect(use, &QPushButton::clicked, c, &Automated_GSM_Sending::Use_Settings_Button_Presses);
    connect(close, &QPushButton::clicked, c, &Automated_GSM_Sending::Close_Button_Presses);
    connect(c, &Automated_GSM_Sending::changed, this, &AutomatedGsmSendingDialog::refresh);
    // The controller's finished signal closes the dialog through QDialog::done.
    connect(c, &Automated_GSM_Sending::finished, this, &QDialog::done);
    resize(760, 680);
    // Shows the controller's state at once, before any changed signal arrives.
    refresh();
}

QWidget* AutomatedGsmSendingDialog::buildFields() {
    auto* box = new QGroupBox(tr("Device to test"), this);
    auto* form = new QFormLayout(box);
    m_portName = readOnlyField(box);
    m_portPath = readOnlyField(box);
    m_model = readOnlyField(box);
    m_defSmsc = readOnlyField(box);
    m_cusSmsc = new QLineEdit(box);
    // Both number fields are capped at MaxNumberLength characters.
    m_cusSmsc->setMaxLength(MaxNumberLength);
    m_cusSmsc->setPlaceholderText(tr("+ country code and number"));
    m_testNumber = new QLineEdit(box);
    m_testNumber->setMaxLength(MaxNumberLength);
    m_testNumber->setPlaceholderText(tr("Your phone number"));
    auto* moreInfo = new ClickableLabel(Qt::blue, box);
    moreInfo->setText(tr("Where do I find the SMSC number?"));
    moreInfo->setAutoFillBackground(true);
    form->addRow(tr("Port:"), m_portName);
    form->addRow(tr("Device path:"), m_portPath);
    form->addRow(tr("Model:"), m_model);
    form->addRow(tr("Default SMSC no.:"), m_defSmsc);
    form->addRow(tr("Custom SMSC no.:"), m_cusSmsc);
    form->addRow(QString(), moreInfo);
    form->addRow(tr("Test message to:"), m_testNumber);

    Automated_GSM_Sending* c = m_controller;
    // textEdited fires only on the user's edits, so setText in refresh does not feed back to the
    // controller.
    connect(m_cusSmsc, &QLineEdit::textEdited, c, &Automated_GSM_Sending::customSmscEdited);
    connect(m_testNumber, &QLineEdit::textEdited, c, &Automated_GSM_Sending::testNumberEdited);
    connect(moreInfo, &ClickableLabel::clicked, c, &Automated_GSM_Sending::More_Info_SMSC_Pressed);
    return box;
}

QWidget* AutomatedGsmSendingDialog::buildTestBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_start = new QPushButton(bar);
    m_start->setMinimumHeight(44);
    m_clear = new QPushButton(tr("Clear Results"), bar);
    m_stop = new QPushButton(tr("Stop"), bar);
    m_progress = new QProgressBar(bar);
    // The controller's progressValue is shown against a fixed range of 0 to 100.
    m_progress->setRange(0, 100);
    m_status = new QLabel(bar);
    row->addWidget(m_start, 1);
    row->addWidget(m_clear);
    row->addWidget(m_status, 1);
    row->addWidget(m_progress, 1);
    row->addWidget(m_stop);

    Automated_GSM_Sending* c = m_controller;
    connect(m_start, &QPushButton::clicked, c, &Automated_GSM_Sending::Start_Case_Button_Presses);
    connect(m_clear, &QPushButton::clicked, c, &Automated_GSM_Sending::Clear_Status_Button_Presses);
    connect(m_stop, &QPushButton::clicked, c, &Automated_GSM_Sending::Stop_Button_Presses);
    return bar;
}

void AutomatedGsmSendingDialog::reject() {
    // Escape and the window's close button go to the controller instead of closing the dialog
    // directly.
    m_controller->Close_Button_Presses();
}

void AutomatedGsmSendingDialog::refresh() {
    const Automated_GSM_Sending& c = *m_controller;
    showSelectedRow(m_ports, m_portModel, c.Prev_Index);
    showSelectedRow(m_cases, m_caseModel, c.selectedCase);
    showText(m_portName, c._comport_edit);
    showText(m_portPath, c._port_det_edit);
    showText(m_model, c._model_edit);
    showText(m_defSmsc, c._def_smsc_edit);
    showText(m_cusSmsc, c._cus_smsc_edit);
    showText(m_testNumber, c.test_sms_num);
    if (m_info->toPlainText() != c.m_info_str)
        m_info->setPlainText(c.m_info_str);
    // An empty startTitle falls back to "Start Test".
    m_start->setText(c.startTitle.isEmpty() ? tr("Start Test") : c.startTitle);

    // Start and Clear are shown only while the test controls are hidden, and Stop, the progress
    // bar and the status only while they are shown, so the two sets swap.
    const bool testing = c.testControlsShown();
    m_start->setVisible(!testing);
    m_clear->setVisible(!testing);
    m_stop->setVisible(testing);
    m_progress->setVisible(testing);
    m_status->setVisible(testing);
    m_progress->setValue(c.progressValue);
    m_status->setText(c._st_status);
    // Only the port table and the two editable fields follow the controller's enable state.
    m_ports->setEnabled(c.isEnabled(Control::PortTable));
    m_cusSmsc->setEnabled(c.isEnabled(Control::CusSmsc));
    m_testNumber->setEnabled(c.isEnabled(Control::TestNumber));
    applyFocus();
}

void AutomatedGsmSendingDialog::applyFocus() {
    // Each new request is applied once; a refresh without a new request leaves focus where the
    // user put it.
    if (m_controller->focusRequests() == m_appliedFocusRequests)
        return;
    m_appliedFocusRequests = m_controller->focusRequests();
    switch (m_controller->focusTarget()) {
    case Automated_GSM_Sending::Focus::PortTable:
        m_ports->setFocus();
        break;
    case Automated_GSM_Sending::Focus::CaseTable:
        m_cases->setFocus();
        break;
    case Automated_GSM_Sending::Focus::CustomSmsc:
        m_cusSmsc->setFocus();
        break;
    case Automated_GSM_Sending::Focus::TestNumber:
        m_testNumber->setFocus();
        break;
    // None leaves focus where it is.
    case Automated_GSM_Sending::Focus::None:
        break;
    }
}
