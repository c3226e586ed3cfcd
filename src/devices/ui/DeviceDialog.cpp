/*
 * Holds the part shared by the device windows: a single-row-selection device table and a settings
 * box whose user actions are forwarded to the DeviceWindow controller. The controller keeps all
 * the state, and refresh() copies its fields back into the widgets. Where rewriting a widget could
 * echo back as a user action, signals are blocked or only user-edit signals are connected.
 * Subclasses bind their own widgets with bindEnabled, connect the controller's changed signal to
 * refresh, and call the base refresh after showing their own parts. Focus moves only when the
 * controller's focus-request counter has advanced past the last value applied.
 */
#include "devices/ui/DeviceDialog.h"

#include "common/SharedTypes.h"
#include "common/ui/ElidedPathLabel.h"
#include "common/ui/MiddleElideDelegate.h"
#include "common/ui/WindowStyle.h"
#include "devices/DeviceTableModel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Writes only when the text differs, so a field the user is typing in keeps its cursor and undo
// history when the controller echoes the same text back.
void showText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text)
        edit->setText(text);
}

// Blocks the button's signals so a state copied from the controller emits nothing while it is set.
void showCheck(QAbstractButton* button, bool on) {
    const QSignalBlocker blocker(button);
    button->setChecked(on);
}

QLineEdit* readOnlyField(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

// m_appliedFocusRequests starts at the controller's current count, so a focus request made before
// this dialog existed is never applied.
DeviceDialog::DeviceDialog(DeviceWindow* controller, DeviceTableModel* model, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller)
    , m_model(model)
    , m_table(new QTableView(this))
    , m_settings(nullptr)
    , m_appliedFocusRequests(controller->focusRequests()) {
    WindowStyle::apply(this);
    // The dialog takes ownership of the model, so the model is deleted with the window.
    m_model->setParent(this);
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    // Port names of one adapter differ at their ends ("...-if00-port0", "...-if02-port0").
    if (const int port = m_model->columnOf(DeviceKey::ComPort); port >= 0)
        m_table->setItemDelegateForColumn(port, new MiddleElideDelegate(m_table));
    // Each selection change reaches the controller as a row index; see selectionChanged.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DeviceDialog::selectionChanged);
    m_settings = buildSettings();
    // The table's enabled state, like every bound widget's, is set only by refresh from the
    // controller.
    bindEnabled(DeviceWindow::Control::Table, m_table);
    connect(controller, &DeviceWindow::finished, this, &QDialog::done);
}

QWidget* DeviceDialog::buildSettings() {
    auto* box = new QGroupBox(tr("Selected device"), this);
    auto* form = new QFormLayout(box);
    m_portName = readOnlyField(box);
    m_portPath = new ElidedPathLabel(box);
    m_defSmsc = readOnlyField(box);
    m_cusSmsc = new QLineEdit(box);
    m_cusSmsc->setMaxLength(MaxNumberLength);
    m_cusSmsc->setPlaceholderText(tr("+ country code and number"));
    m_cusSmscChk = new QCheckBox(tr("Use custom SMSC no."), box);
    m_pduMode = new QRadioButton(tr("PDU Mode"), box);
    m_textMode = new QRadioButton(tr("Text Mode"), box);
    // The controller decides which radio is on; it may refuse a change.
    m_pduMode->setAutoExclusive(false);
    m_textMode->setAutoExclusive(false);
    m_testNumber = new QLineEdit(box);
    m_testNumber->setMaxLength(MaxNumberLength);
    m_testNumber->setPlaceholderText(tr("Your phone number"));
    m_testSend = new QPushButton(tr("Send Test Message"), box);
    auto* automate = new QPushButton(tr("Automated Connection Test..."), box);
    automate->setToolTip(tr("Finds the SMS mode and service centre that work for each device by "
                            "sending a test message with each of them."));

    form->addRow(tr("Port:"), m_portName);
    form->addRow(tr("Device path:"), m_portPath);
    form->addRow(tr("Default SMSC no.:"), m_defSmsc);
    auto* custom = new QHBoxLayout;
    custom->addWidget(m_cusSmscChk);
    custom->addWidget(m_cusSmsc, 1);
    form->addRow(tr("Custom SMSC no.:"), custom);
    auto* modes = new QHBoxLayout;
    modes->addWidget(m_pduMode);
    modes->addWidget(m_textMode);
    modes->addStretch();
    form->addRow(tr("SMS mode:"), modes);
    auto* test = new QHBoxLayout;
    test->addWidget(m_testNumber, 1);
    test->addWidget(m_testSend);
    form->addRow(tr("Test message to:"), test);
    form->addRow(QString(), automate);

    bindEnabled(DeviceWindow::Control::PortName, m_portName);
    bindEnabled(DeviceWindow::Control::PortPath, m_portPath);
    bindEnabled(DeviceWindow::Control::DefSmsc, m_defSmsc);
    bindEnabled(DeviceWindow::Control::CusSmsc, m_cusSmsc);
    bindEnabled(DeviceWindow::Control::CusSmscChk, m_cusSmscChk);
    bindEnabled(DeviceWindow::Control::PduRadio, m_pduMode);
    bindEnabled(DeviceWindow::Control::TextRadio, m_textMode);
    bindEnabled(DeviceWindow::Control::TestNumber, m_testNumber);
    bindEnabled(DeviceWindow::Control::TestButton, m_testSend);

    DeviceWindow* c = m_controller;
    // textEdited fires for user typing only, not for setText in refresh, so the controller is
    // never told about values it supplied itself.
    connect(m_cusSmsc, &QLineEdit::textEdited, c, &DeviceWindow::customSmscEdited);
    connect(m_cusSmsc, &QLineEdit::returnPressed, c, &DeviceWindow::update_custom_smsc);
    connect(m_cusSmscChk, &QCheckBox::clicked, c, &DeviceWindow::Custom_SMSC_Pressed);
    // A refused or repeated choice changes nothing in the controller: show its radios again.
    connect(m_pduMode, &QRadioButton::clicked, this, [this, c] {
        c->PDU_Mode_Radio();
        refresh();
    });
    connect(m_textMode, &QRadioButton::clicked, this, [this, c] {
        c->Text_Mode_Radio();
        refresh();
    });
    connect(m_testNumber, &QLineEdit::textEdited, c, &DeviceWindow::testNumberEdited);
    connect(m_testSend, &QPushButton::clicked, c, &DeviceWindow::Send_Test_SMS_Pressed);
    connect(automate, &QPushButton::clicked, c, &DeviceWindow::Automate_Button_Presses);
    return box;
}

// QHash::insert replaces the widget if the same control is bound again, so each control drives one
// widget.
void DeviceDialog::bindEnabled(DeviceWindow::Control control, QWidget* widget) {
    m_controls.insert(control, widget);
}

// Under single selection there is at most one selected row; an empty selection is reported as -1.
void DeviceDialog::selectionChanged() {
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    m_controller->tableViewSelectionDidChange(rows.isEmpty() ? -1 : rows.first().row());
}

void DeviceDialog::refresh() {
    const DeviceWindow& c = *m_controller;
    {
        // Signals are blocked while the model syncs and the row is reselected, so restoring the
        // controller's row does not call tableViewSelectionDidChange back.
        const QSignalBlocker blocker(m_table->selectionModel());
        m_model->sync();
        // Example: Prev_Index 2 with three rows selects and scrolls to the third row; -1, or 5
        // with three rows, clears the selection.
        const qint64 row = c.Prev_Index;
        if (row >= 0 && row < m_model->rowCount()) {
            m_table->selectRow(static_cast<int>(row));
            m_table->scrollTo(m_model->index(static_cast<int>(row), 0));
        } else {
            m_table->clearSelection();
        }
    }
    showText(m_portName, c._comport_edit);
    m_portPath->setPath(c._port_det_edit);
    showText(m_defSmsc, c._def_smsc_edit);
    showText(m_cusSmsc, c._cus_smsc_edit);
    showText(m_testNumber, c.test_sms_num);
    showCheck(m_cusSmscChk, c._cus_smsc_chk);
    showCheck(m_pduMode, c._pdu_mode_rd);
    showCheck(m_textMode, c._text_mode_rd);
    // Every bound widget's enabled state is recomputed from the controller on each refresh.
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it)
        it.value()->setEnabled(c.isEnabled(it.key()));
    // Focus is applied last, after the enabled states have been set.
    applyFocus();
}

// Example: the controller's count is 3 and the last one applied was 2, so focus moves once and 3
// is stored; later refreshes at 3 leave focus wherever the user put it.
void DeviceDialog::applyFocus() {
    if (m_controller->focusRequests() == m_appliedFocusRequests)
        return;
    m_appliedFocusRequests = m_controller->focusRequests();
    switch (m_controller->focusTarget()) {
    case DeviceWindow::Focus::Table:
        m_table->setFocus();
        break;
    case DeviceWindow::Focus::CustomSmsc:
        m_cusSmsc->setFocus();
        break;
    case DeviceWindow::Focus::TestNumber:
        m_testNumber->setFocus();
        break;
    // The request is still counted as applied, but focus stays where it is.
    case DeviceWindow::Focus::None:
        break;
    }
}
