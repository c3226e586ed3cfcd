/*
 * Builds the main window from five panels and wires each widget's edits to ParvelAppDelegate or
 * straight into fields it holds. refresh redraws every widget from the controller's state whenever
 * the controller emits changed. Writes back to widgets go through signal blockers or the
 * m_showingSelection guard, so showing state never reports it back as a user edit. Focus requests
 * are counters compared with the last value applied, so each request moves focus once. The table
 * selection flows both ways: showSelection pushes the controller's rows, and tableSelectionEdited
 * sends the user's rows back.
 */
#include "app/ui/MainWindow.h"

#include "ParvelRelease.h"
#include "app/ParvelAppDelegate.h"
#include "common/ui/ClickableLabel.h"
#include "common/ui/PathComboBox.h"
#include "common/ui/WaitSheet.h"
#include "common/ui/WindowStyle.h"
#include "recipients/RecipientListEditor.h"
#include "recipients/RecipientTableModel.h"
#include "sending/PaceSetting.h"
#include "sending/SendCommand.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Puts a controller choice (items, selected index, enabled) on a combo box without emitting
// currentIndexChanged. The items are rebuilt only when their texts differ, so refresh can call
// this every time.
void showChoice(QComboBox* box, const ComboChoice& choice) {
    const QSignalBlocker blocker(box);
    QStringList current;
    for (int i = 0; i < box->count(); ++i)
        current << box->itemText(i);
    if (current != choice.items) {
        box->clear();
        box->addItems(choice.items);
    }
    // The index is set after any rebuild because clear() drops it; an index of -1 leaves no item
    // current.
    box->setCurrentIndex(choice.selected);
    box->setEnabled(choice.enabled);
}

// A dynamic property recording whether commandButton gave the button a slot. refresh reads it so
// the controller cannot enable a Send button that has no handler.
const char* const HasHandlerProperty = "hasHandler";

// Sets the check without emitting toggled, so showing the controller's value does not write it
// back to the controller.
void showCheck(QCheckBox* box, bool on) {
    const QSignalBlocker blocker(box);
    box->setChecked(on);
}

} // namespace

// The table model is built in the initializer list, before any panel, because buildRecipients
// hands it to the table.
MainWindow::MainWindow(ParvelAppDelegate* controller, QWidget* parent)
    : QMainWindow(parent)
    , m_controller(controller)
    , m_recipientModel(new RecipientTableModel(controller->recipients().nsListDataObject, this)) {
    setWindowTitle(QStringLiteral("TULM Parvel"));
    WindowStyle::apply(this);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(buildDeviceBar());
    auto* middle = new QHBoxLayout;
    // Stretch factors 3 and 2 give the recipients three fifths of the width, and the composer and
    // options column the other two fifths.
    middle->addWidget(buildRecipients(), 3);
    auto* right = new QVBoxLayout;
    right->addWidget(buildComposer(), 1);
    right->addWidget(buildOptions());
    middle->addLayout(right, 2);
    layout->addLayout(middle, 1);
    layout->addWidget(buildCommandBar());
    setCentralWidget(central);

    // The Quit shortcut works application-wide and goes through exitRequested, so Exit_App can
    // still refuse it just as it can refuse the Exit button.
    auto* quit = new QAction(tr("Exit"), this);
    quit->setShortcut(QKeySequence::Quit);
    quit->setShortcutContext(Qt::ApplicationShortcut);
    connect(quit, &QAction::triggered, this, &MainWindow::exitRequested);
    addAction(quit);

    QMenu* helpMenu = menuBar()->addMenu(tr("&Help"));
    helpMenu->addAction(tr("Parvel Help"), this, &MainWindow::helpRequested);
    helpMenu->addAction(tr("About Parvel"), this, &MainWindow::aboutRequested);

    // The bar is parented to the window but placed in no layout. showLoadProgress hands it to
    // WaitSheet::showProgress on every refresh and resize.
    m_loadProgress = new QProgressBar(this);
    m_loadProgress->setRange(0, 100);
    m_loadProgress->setFormat(tr("Loading numbers... %p%"));
    m_loadProgress->setFixedWidth(320);
    m_loadProgress->hide();

    // refresh runs once directly because the controller's state exists before any changed signal.
    // It must come after every build step, since it touches every widget pointer.
    connect(m_controller, &ParvelAppDelegate::changed, this, &MainWindow::refresh);
    refresh();
    resize(1100, 720);
}

QWidget* MainWindow::buildDeviceBar() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(
        commandButton(tr("Connect Mobile Devices"), &MainWindow::connectDevicesRequested));
    m_noDeviceTicker = new ClickableLabel(Qt::red, box);
    m_noDeviceTicker->setText(tr("Click here to connect your mobile devices."));
    m_deviceTicker = new ClickableLabel(Qt::blue, box);
    row->addWidget(m_noDeviceTicker);
    row->addWidget(m_deviceTicker);
    row->addStretch();
    row->addWidget(new QLabel(tr("Device:"), box));
    m_portChooser = new PathComboBox(box);
    m_portChooser->setEditable(false);
    m_portChooser->setMinimumContentsLength(16);
    row->addWidget(m_portChooser);

    // The lambdas below capture this object by reference, so it has to stay alive for as long as
    // this window's connections exist.
    DeviceConnectionCommands& devices = m_controller->deviceConnection();
    connect(m_noDeviceTicker, &ClickableLabel::clicked, this,
            [&devices] { devices.No_Device_Ticker_Click(); });
    connect(m_deviceTicker, &ClickableLabel::clicked, this,
            [&devices] { devices.Open_Sel_Dev_Details_Window(); });
    // Only the index is stored on the controller. refresh's showChoice blocks signals, so putting
    // that index back does not land here again.
    connect(m_portChooser, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_controller->_cb_ports_ComboBox.selected = index; });
    return box;
}

QWidget* MainWindow::buildRecipients() {
    auto* group = new QGroupBox(tr("Recipients"), this);
    auto* layout = new QVBoxLayout(group);

    auto* add = new QHBoxLayout;
    m_numberEdit = new QLineEdit(group);
    m_numberEdit->setMaxLength(MaxNumberLength);
    m_numberEdit->setPlaceholderText(tr("Phone number"));
    // textEdited fires only for user typing, not when refresh calls setText, so only real input
    // reaches controlTextDidChange.
    connect(m_numberEdit, &QLineEdit::textEdited, m_controller,
            &ParvelAppDelegate::controlTextDidChange);
    connect(m_numberEdit, &QLineEdit::returnPressed, m_controller,
            &ParvelAppDelegate::controlTextDidEndEditing);
    add->addWidget(m_numberEdit, 1);
    add->addWidget(commandButton(tr("Add"), &MainWindow::addNumberRequested));
    add->addWidget(commandButton(tr("Add Numbers..."), &MainWindow::addNumbersRequested));
    add->addWidget(commandButton(tr("Load from File..."), &MainWindow::loadNumbersRequested));
    add->addWidget(
        commandButton(tr("Load from Spreadsheet..."), &MainWindow::loadSpreadsheetRequested));
    layout->addLayout(add);

    m_recipientTable = new QTableView(group);
    m_recipientTable->setModel(m_recipientModel);
    m_recipientTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_recipientTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_recipientTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_recipientTable->horizontalHeader()->setStretchLastSection(true);
    m_recipientTable->setColumnWidth(0, 160);
    layout->addWidget(m_recipientTable, 1);
    // User changes to the selection arrive here. Changes made by showSelection or by a model reset
    // during sync are filtered out through m_showingSelection.
    connect(m_recipientTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::tableSelectionEdited);
    // A reset model forgets its selection; the controller's is shown again afterwards.
    connect(m_recipientModel, &QAbstractItemModel::modelReset, this,
            [this] { m_shownSelection.clear(); });
    connect(m_recipientTable, &QTableView::doubleClicked, this,
            [this] { m_controller->listEditor().doubleClickInTable(); });

    m_countLabel = new QLabel(group);
    layout->addWidget(m_countLabel);

    auto* edit = new QGridLayout;
    // The title starts empty because refresh sets it from fillButtonTitle. The two-row span places
    // it beside both rows of edit buttons.
    m_fillButton = commandButton(QString(), &MainWindow::fillMessageRequested);
    edit->addWidget(m_fillButton, 0, 0, 2, 1);
    edit->addWidget(
        commandButton(tr("New Message for Selected"), &MainWindow::newMessageForSelectedRequested),
        0, 1);
    edit->addWidget(commandButton(tr("Clear Selected"), &MainWindow::clearSelectedRequested), 0, 2);
    edit->addWidget(commandButton(tr("Clear All"), &MainWindow::clearAllRequested), 1, 1);
    edit->addWidget(commandButton(tr("Reset"), &MainWindow::resetRequested), 1, 2);
    edit->addWidget(commandButton(tr("Export List..."), &MainWindow::exportListRequested), 0, 3);
    layout->addLayout(edit);
    return group;
}

QWidget* MainWindow::buildComposer() {
    auto* group = new QGroupBox(tr("Message"), this);
    auto* layout = new QVBoxLayout(group);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Message type:"), group));
    m_messageType = new QComboBox(group);
    m_messageType->setEditable(false);
    top->addWidget(m_messageType);
    m_unicode = new QCheckBox(tr("Unicode SMS"), group);
    top->addWidget(m_unicode);
    top->addStretch();
    layout->addLayout(top);
    m_composer = new QPlainTextEdit(group);
    layout->addWidget(m_composer, 1);
    // textChanged fires for every change, including setPlainText, which is why refresh blocks the
    // composer while it sets text.
    connect(m_composer, &QPlainTextEdit::textChanged, this, &MainWindow::composerEdited);
    // Cursor moves and selection changes both update the selection start and length kept on
    // Recipients.
    connect(m_composer, &QPlainTextEdit::cursorPositionChanged, this,
            &MainWindow::composerSelectionMoved);
    connect(m_composer, &QPlainTextEdit::selectionChanged, this,
            &MainWindow::composerSelectionMoved);
    connect(m_unicode, &QCheckBox::toggled, m_controller, &ParvelAppDelegate::Unicode_Chk);
    connect(m_messageType, &QComboBox::currentIndexChanged, m_controller,
            &ParvelAppDelegate::selectMessageType);
    auto* counters = new QHBoxLayout;
    m_smsCount = new QLabel(group);
    counters->addWidget(m_smsCount);
    counters->addStretch();
    m_characterCount = new QLabel(group);
    counters->addWidget(m_characterCount);
    layout->addLayout(counters);
    return group;
}

QWidget* MainWindow::buildOptions() {
    auto* group = new QGroupBox(tr("Options"), this);
    auto* layout = new QGridLayout(group);
    m_skipDuplicates = new QCheckBox(tr("Skip duplicate numbers"), group);
    m_exclusion = new QCheckBox(tr("Apply exclusion lists"), group);
    m_saveSentItems = new QCheckBox(tr("Save sent items"), group);
    m_saveTemplates = new QCheckBox(tr("Save messages as templates"), group);
    m_delayedDelivery = new QCheckBox(tr("Delayed delivery: pause after"), group);
    m_delayedCount = new QComboBox(group);
    m_delayedTime = new QComboBox(group);
    layout->addWidget(m_skipDuplicates, 0, 0, 1, 2);
    layout->addWidget(m_exclusion, 1, 0);
    layout->addWidget(commandButton(tr("Exclusion Lists..."), &MainWindow::exclusionListsRequested),
                      1, 1);
    layout->addWidget(m_saveSentItems, 2, 0, 1, 2);
    layout->addWidget(m_saveTemplates, 3, 0, 1, 2);
    layout->addWidget(m_delayedDelivery, 4, 0, 1, 2);
    auto* delayed = new QHBoxLayout;
    delayed->addWidget(m_delayedCount);
    delayed->addWidget(new QLabel(tr("messages for"), group));
    delayed->addWidget(m_delayedTime);
    layout->addLayout(delayed, 5, 0, 1, 2);
    auto* pace = new QHBoxLayout;
    m_pace = new QSpinBox(group);
    // The spin box is bounded by the same PaceSetting limits the controller uses for the pause
    // between messages.
    m_pace->setRange(PaceSetting::Minimum, PaceSetting::Maximum);
    m_pace->setSuffix(tr(" s"));
    m_pace->setToolTip(tr("0 sends as fast as each device answers."));
    pace->addWidget(new QLabel(PaceSetting::Label + QLatin1Char(':'), group));
    pace->addWidget(m_pace);
    pace->addStretch();
    layout->addLayout(pace, 6, 0, 1, 2);

    // Exclusion and delayed delivery go through controller methods. The remaining checks and combo
    // indices are written straight into the controller's fields by the lambdas below.
    connect(m_exclusion, &QCheckBox::toggled, m_controller, &ParvelAppDelegate::Exclusion_Chk);
    connect(m_delayedDelivery, &QCheckBox::toggled, m_controller,
            &ParvelAppDelegate::Delayed_Delivery_Chk);
    connect(m_skipDuplicates, &QCheckBox::toggled, this,
            [this](bool on) { m_controller->recipients()._Skip_Duplicate_Chk = on; });
    connect(m_saveSentItems, &QCheckBox::toggled, this,
            [this](bool on) { m_controller->_Save_Sent_Item_Chk = on; });
    connect(m_saveTemplates, &QCheckBox::toggled, this,
            [this](bool on) { m_controller->_Save_Templates_Chk = on; });
    connect(m_delayedCount, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_controller->_delayed_msg_count_combo.selected = index; });
    connect(m_delayedTime, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_controller->_delayed_time_combo.selected = index; });
    connect(m_pace, &QSpinBox::valueChanged, m_controller,
            &ParvelAppDelegate::setPauseBetweenMessages);
    return group;
}

QWidget* MainWindow::buildCommandBar() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(commandButton(tr("Sent Items..."), &MainWindow::sentItemsRequested));
    row->addWidget(commandButton(tr("Templates..."), &MainWindow::templatesRequested));
    row->addStretch();
    // The devices a run sends through are the ones chosen under "Device:" that answer the Send
    // command's check; the command fills that list itself, so it is not offered as a choice.
    m_sendButton = commandButton(tr("Send"), &MainWindow::sendRequested);
    row->addWidget(m_sendButton);
    row->addSpacing(24);
    row->addWidget(commandButton(tr("Help"), &MainWindow::helpRequested));
    row->addWidget(commandButton(tr("Exit"), &MainWindow::exitRequested));
    return box;
}

// Every button in the window is made here, so the HasHandlerProperty check applies to each one.
QPushButton* MainWindow::commandButton(const QString& title, void (MainWindow::*slot)()) {
    auto* button = new QPushButton(title, this);
    // Commands without a handler yet stay visible but cannot be pressed.
    button->setProperty(HasHandlerProperty, slot != nullptr);
    if (slot)
        connect(button, &QPushButton::clicked, this, slot);
    else
        button->setEnabled(false);
    return button;
}

// Pushes the whole controller state onto the widgets. Each setter is guarded or compared first, so
// refresh can run on every changed signal without echoing edits back or disturbing a widget that
// already matches.
void MainWindow::refresh() {
    const ParvelAppDelegate& c = *m_controller;
    const Recipients& list = m_controller->recipients();
    m_noDeviceTicker->setVisible(c.noDeviceTickerVisible);
    m_deviceTicker->setText(c.deviceTickerTitle);
    showChoice(m_portChooser, c._cb_ports_ComboBox);
    showChoice(m_messageType, c._Msg_TypeComboBox);
    showChoice(m_delayedCount, c._delayed_msg_count_combo);
    showChoice(m_delayedTime, c._delayed_time_combo);
    showCheck(m_skipDuplicates, list._Skip_Duplicate_Chk);
    showCheck(m_exclusion, list._Exclusion_Chk);
    showCheck(m_saveSentItems, c._Save_Sent_Item_Chk);
    showCheck(m_saveTemplates, c._Save_Templates_Chk);
    showCheck(m_delayedDelivery, c._Delayed_Delivry_Chk);
    showCheck(m_unicode, c._Unicode_SMS_Chk);
    // Comparing first skips setValue when the value is equal. The blocker keeps valueChanged from
    // calling setPauseBetweenMessages back.
    if (m_pace->value() != c.pauseBetweenMessages) {
        const QSignalBlocker blocker(m_pace);
        m_pace->setValue(c.pauseBetweenMessages);
    }

    // Comparing first keeps the user's cursor where it is while they type, because setText moves
    // the cursor to the end.
    if (m_numberEdit->text() != c._numberEdit)
        m_numberEdit->setText(c._numberEdit);
    m_numberEdit->setEnabled(c.numberEditEnabled);
    // While the field is disabled, m_appliedFocusRequests is not updated, so a pending request
    // moves focus once the field is enabled again.
    if (m_numberEdit->isEnabled() && c.numberFieldFocusRequests != m_appliedFocusRequests) {
        m_appliedFocusRequests = c.numberFieldFocusRequests;
        m_numberEdit->setFocus();
    }
    if (m_composer->toPlainText() != list.composerText) {
        // The controller already holds this text (it cut it, or set it itself).
        const QSignalBlocker blocker(m_composer);
        m_composer->setPlainText(list.composerText);
        // The cursor goes to the stored selection start, clamped to the text length. For example,
        // start 12 with a 5-character text puts it at 5. The blocker still in scope keeps this
        // move from reaching composerSelectionMoved.
        QTextCursor cursor = m_composer->textCursor();
        cursor.setPosition(std::min<int>(static_cast<int>(list.composerSelectionStart),
                                         static_cast<int>(list.composerText.size())));
        m_composer->setTextCursor(cursor);
    }
    m_composer->setReadOnly(c.composerReadOnly);
    m_characterCount->setText(list._Msg_char_count);
    m_smsCount->setText(c.smsCountLabel());
    m_fillButton->setText(c.fillButtonTitle);
    // Send needs both the controller's permission and a connected handler.
    m_sendButton->setEnabled(c.sendButtonEnabled &&
                             m_sendButton->property(HasHandlerProperty).toBool());
    {
        // Catching up may reset the model, which drops the table's selection without the user.
        const QScopedValueRollback guard(m_showingSelection, true);
        m_recipientModel->sync();
    }
    // showSelection runs after sync so that its indexes are built on the caught-up model. The
    // cleared m_shownSelection after a reset forces the selection to be reapplied.
    showSelection();
    const RecipientListEditor& editor = m_controller->listEditor();
    // The table and composer focus requests follow the same counter rule as the number field: each
    // change moves focus once.
    if (editor.tableFocusRequests != m_appliedTableFocusRequests) {
        m_appliedTableFocusRequests = editor.tableFocusRequests;
        m_recipientTable->setFocus();
    }
    if (editor.composerFocusRequests != m_appliedComposerFocusRequests) {
        m_appliedComposerFocusRequests = editor.composerFocusRequests;
        m_composer->setFocus();
    }
    m_countLabel->setText(list._gsm_list_count);
    // The controller reports progress as a percentage, matching the bar's range of 0 to 100.
    showLoadProgress(c.numberLoadProgress);
}

// Skips the work when the rows equal what was last shown or reported. Runs are found between
// neighbours in list order. For example, rows 2, 3, 4, 7 give the ranges 2–4 and 7–7, each
// spanning every column. Unsorted rows are still all selected, just in more ranges.
void MainWindow::showSelection() {
    const QList<int>& rows = m_controller->listEditor().selectedRows();
    if (rows == m_shownSelection)
        return;
    // Runs of adjacent rows become one range each.
    QItemSelection selection;
    const int lastColumn = m_recipientModel->columnCount() - 1;
    for (qsizetype first = 0; first < rows.size();) {
        qsizetype last = first;
        while (last + 1 < rows.size() && rows.at(last + 1) == rows.at(last) + 1)
            ++last;
        selection.select(m_recipientModel->index(rows.at(first), 0),
                         m_recipientModel->index(rows.at(last), lastColumn));
        first = last + 1;
    }
    // select emits selectionChanged, and this guard makes tableSelectionEdited ignore it.
    const QScopedValueRollback guard(m_showingSelection, true);
    QItemSelectionModel* model = m_recipientTable->selectionModel();
    model->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the current index to the first selected row without touching the selection.
    // An empty list leaves the current index where it is.
    if (!rows.isEmpty())
        model->setCurrentIndex(m_recipientModel->index(rows.first(), 0),
                               QItemSelectionModel::NoUpdate);
    m_shownSelection = rows;
}

// Reports the user's selection to the list editor as ascending row numbers.
void MainWindow::tableSelectionEdited() {
    if (m_showingSelection)
        return;
    QList<int> rows;
    // selectedRows lists only rows with every column selected, which SelectRows behaviour
    // guarantees for each selected row.
    for (const QModelIndex& index : m_recipientTable->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    // Stored before the controller is told, so a refresh triggered by setSelectedRows sees no
    // difference and leaves the table as the user left it.
    m_shownSelection = rows;
    m_controller->listEditor().setSelectedRows(rows);
}

void MainWindow::showLoadProgress(int percent) {
    WaitSheet::showProgress(m_loadProgress, this, percent);
}

// The base class handles the resize first, then the progress bar is shown again so WaitSheet sees
// the new window size.
void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    showLoadProgress(m_controller->numberLoadProgress);
}

// The whole text is sent on every change. Changes made by refresh are blocked, so only user edits
// arrive here.
void MainWindow::composerEdited() {
    m_controller->textDidChange(m_composer->toPlainText());
}

// Writes straight into Recipients' fields. With no selection the length is 0; for example, a
// cursor at 7 gives start 7 and length 0.
void MainWindow::composerSelectionMoved() {
    const QTextCursor cursor = m_composer->textCursor();
    Recipients& list = m_controller->recipients();
    list.composerSelectionStart = cursor.selectionStart();
    list.composerSelectionLength = cursor.selectionEnd() - cursor.selectionStart();
}

void MainWindow::sentItemsRequested() {
    m_controller->Sent_Item_Btn();
}

void MainWindow::templatesRequested() {
    m_controller->View_Templates_Btn();
}

void MainWindow::addNumberRequested() {
    m_controller->Add_Number();
}

void MainWindow::addNumbersRequested() {
    m_controller->Manually_Add_Btn();
}

void MainWindow::loadNumbersRequested() {
    m_controller->Load_Number();
}

void MainWindow::loadSpreadsheetRequested() {
    m_controller->Excel_Msg_Load_Btn();
}

// List edits go to the list editor, not to the controller itself.
void MainWindow::fillMessageRequested() {
    m_controller->listEditor().Fill_Msg_Btn();
}

void MainWindow::newMessageForSelectedRequested() {
    m_controller->listEditor().Update_Sel_Msgs_Btn();
}

void MainWindow::clearSelectedRequested() {
    m_controller->listEditor().Clear_Sel_Btn();
}

void MainWindow::clearAllRequested() {
    m_controller->listEditor().Clear_All_Btn();
}

void MainWindow::resetRequested() {
    m_controller->Reset_Btn();
}

void MainWindow::exportListRequested() {
    m_controller->Export_Btn();
}

// Sending goes through the controller's Send command object.
void MainWindow::sendRequested() {
    m_controller->sendCommand().Send_SMS_Btn();
}

void MainWindow::helpRequested() {
    m_controller->Help_Btn();
}

void MainWindow::exclusionListsRequested() {
    m_controller->View_ExclusionWizrd_Btn();
}

// qVersion reports the Qt library loaded at run time, not the version the build used.
void MainWindow::aboutRequested() {
    QMessageBox::about(this, tr("About Parvel"),
                       tr("<h3>Parvel %1</h3><p>Sends text messages in bulk through GSM phones "
                          "and modems attached as serial devices.</p><p>Built with Qt %2.</p>")
                           .arg(QLatin1String(ParvelVersion), QLatin1String(qVersion())));
}

void MainWindow::connectDevicesRequested() {
    m_controller->deviceConnection().Mobil_Conn_Gif_Pressed();
}

// Quits only when Exit_App agrees; otherwise nothing happens.
void MainWindow::exitRequested() {
    if (m_controller->Exit_App())
        QApplication::quit();
}

// Closing the window asks the same Exit_App as the Exit button. A refusal ignores the event and
// keeps the window open, and an accepted close quits the whole application.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_controller->Exit_App()) {
        event->accept();
        QApplication::quit();
    } else {
        event->ignore();
    }
}
