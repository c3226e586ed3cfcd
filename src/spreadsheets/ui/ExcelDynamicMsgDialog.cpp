/*
 * Builds the spreadsheet wizard as a view of an Excel_Dynamic_Msg controller. The constructor
 * builds three pages once; button, radio, combo box, table and editor actions are forwarded to
 * controller slots. The controller's changed signal runs refresh, which copies the controller's
 * public state into the widgets. Signal blockers and user-only signals (clicked, activated) keep
 * those writes from being reported back. Focus for the placeholder list and the editor is
 * requested through counters on the controller; the dialog remembers the last values it saw, so
 * each request is acted on once. Closing goes through the controller, whose finished signal ends
 * the dialog.
 */
#include "spreadsheets/ui/ExcelDynamicMsgDialog.h"

#include "common/ui/WaitSheet.h"
#include "common/ui/WindowStyle.h"
#include "spreadsheets/ColumnListModel.h"
#include "spreadsheets/Excel_Dynamic_Msg.h"
#include "spreadsheets/PlaceholderListModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// Shown under the first radio button on the first page.
const QString ExcelSmsInfo = QStringLiteral(
    "Each row of the sheet holds a phone number and the message for it, in two columns of "
    "your choice.");
// Shown under the second radio button on the first page.
const QString DynamicSmsInfo = QStringLiteral(
    "Each row of the sheet holds one or more phone numbers and other data (names, amounts, "
    "dates...). You write one message with placeholders such as <COL-2>; every number gets it "
    "with the values of its own row put in.");

// The box's item texts in order, compared against the wanted list.
QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Refills box when its items differ from items, then shows current (-1: nothing).
void showChoice(QComboBox* box, const QStringList& items, int current) {
    // Blocked so that refilling and setting the index report no index changes. The controller
    // listens to activated, which only a user's choice emits.
    const QSignalBlocker block(box);
    // The box is rebuilt only when its items differ. When they match, only the current index is
    // set.
    if (itemsOf(box) != items) {
        box->clear();
        box->addItems(items);
    }
    // -1 leaves the box showing no choice.
    box->setCurrentIndex(current);
}

QLabel* wrappedLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The button texts are not set here, except Cancel; refresh takes them from the controller's
// okTitle and backTitle.
ExcelDynamicMsgDialog::ExcelDynamicMsgDialog(Excel_Dynamic_Msg* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller)
    , m_ok(new QPushButton(this))
    , m_back(new QPushButton(this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
    , m_progress(new QProgressBar(this)) {
    setWindowTitle(tr("Numbers and Messages from a Spreadsheet"));
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);
    // All three pages sit in one layout. refresh shows only the ones whose controller flags are
    // set.
    layout->addWidget(firstScreen(), 1);
    layout->addWidget(secondScreen(), 1);
    layout->addWidget(templatePage(), 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_back);
    buttons->addWidget(m_ok);
    m_ok->setDefault(true);
    layout->addLayout(buttons);

    // The bar is placed in no layout. showProgress positions it over the dialog, and it stays
    // hidden until an import reports progress.
    m_progress->setRange(0, 100);
    m_progress->setFormat(tr("Importing... %p%"));
    m_progress->setFixedWidth(280);
    m_progress->hide();

    // The buttons only forward presses; what forward, back or cancel does on each page is the
    // controller's decision.
    connect(m_ok, &QPushButton::clicked, controller, &Excel_Dynamic_Msg::OKPressed);
    connect(m_back, &QPushButton::clicked, controller, &Excel_Dynamic_Msg::BackPressed);
    connect(m_cancel, &QPushButton::clicked, controller, &Excel_Dynamic_Msg::CancelPressed);
    connect(controller, &Excel_Dynamic_Msg::changed, this, &ExcelDynamicMsgDialog::refresh);
    // The controller's finished signal carries the result code the dialog closes with.
    connect(controller, &Excel_Dynamic_Msg::finished, this, &QDialog::done);
    resize(600, 500);
    // Brings the widgets in line with the controller before its first changed signal.
    refresh();
}

QWidget* ExcelDynamicMsgDialog::firstScreen() {
    m_first = new QWidget(this);
    auto* layout = new QVBoxLayout(m_first);
    layout->addWidget(
        wrappedLabel(tr("How does the sheet give each number its message?"), m_first));
    m_excelRadio = new QRadioButton(tr("Numbers with their messages"), m_first);
    m_dynamicRadio = new QRadioButton(tr("Personalised messages"), m_first);
    layout->addWidget(m_excelRadio);
    layout->addWidget(wrappedLabel(ExcelSmsInfo, m_first));
    layout->addSpacing(12);
    layout->addWidget(m_dynamicRadio);
    layout->addWidget(wrappedLabel(DynamicSmsInfo, m_first));
    auto* example = new QPushButton(tr("Example..."), m_first);
    auto* exampleRow = new QHBoxLayout;
    exampleRow->addWidget(example);
    exampleRow->addStretch();
    layout->addLayout(exampleRow);
    layout->addStretch();
    // Connected to clicked rather than toggled, so the setChecked calls in refresh are not sent
    // back.
    connect(m_excelRadio, &QRadioButton::clicked, m_controller,
            &Excel_Dynamic_Msg::Radio_Exl_SMS_Pressed);
    connect(m_dynamicRadio, &QRadioButton::clicked, m_controller,
            &Excel_Dynamic_Msg::Radio_Dyn_SMS_Pressed);
    connect(example, &QPushButton::clicked, m_controller, &Excel_Dynamic_Msg::ExamplePressed);
    return m_first;
}

QWidget* ExcelDynamicMsgDialog::secondScreen() {
    m_second = new QWidget(this);
    auto* layout = new QVBoxLayout(m_second);
    m_info = wrappedLabel(QString(), m_second);
    layout->addWidget(m_info);
    auto* fileRow = new QHBoxLayout;
    m_path = new QLineEdit(m_second);
    // Read-only: the path only changes through Browse and the controller's file_path.
    m_path->setReadOnly(true);
    auto* browse = new QPushButton(tr("Browse..."), m_second);
    fileRow->addWidget(m_path, 1);
    fileRow->addWidget(browse);
    layout->addLayout(fileRow);

    // The sheet choice, the two column boxes and the column list are all shown or hidden together
    // by sheetControlsVisible.
    m_sheetControls = new QWidget(m_second);
    auto* sheetLayout = new QVBoxLayout(m_sheetControls);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    m_sheetLabel = wrappedLabel(QString(), m_sheetControls);
    m_sheets = new QComboBox(m_sheetControls);
    sheetLayout->addWidget(m_sheetLabel);
    sheetLayout->addWidget(m_sheets);

    m_excelPage = new QWidget(m_sheetControls);
    auto* form = new QFormLayout(m_excelPage);
    form->setContentsMargins(0, 8, 0, 0);
    m_numberColumn = new QComboBox(m_excelPage);
    m_messageColumn = new QComboBox(m_excelPage);
    form->addRow(tr("Column of the phone numbers:"), m_numberColumn);
    form->addRow(tr("Column of the messages:"), m_messageColumn);
    sheetLayout->addWidget(m_excelPage);

    m_dynamicPage = new QWidget(m_sheetControls);
    auto* dynamic = new QVBoxLayout(m_dynamicPage);
    dynamic->setContentsMargins(0, 8, 0, 0);
    dynamic->addWidget(new QLabel(tr("Tick the columns of the phone numbers:"), m_dynamicPage));
    m_selectAll = new QCheckBox(tr("Select all"), m_dynamicPage);
    dynamic->addWidget(m_selectAll);
    // The table shows the controller's column model. Ticks go through that model, so the view
    // allows no selection.
    m_columns = new QTableView(m_dynamicPage);
    m_columns->setModel(m_controller->columnModel());
    m_columns->setSelectionMode(QAbstractItemView::NoSelection);
    m_columns->verticalHeader()->hide();
    m_columns->horizontalHeader()->setStretchLastSection(true);
    m_columns->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    dynamic->addWidget(m_columns, 1);
    sheetLayout->addWidget(m_dynamicPage, 1);
    layout->addWidget(m_sheetControls, 1);
    layout->addStretch();

    connect(browse, &QPushButton::clicked, m_controller, &Excel_Dynamic_Msg::BrowsePressed);
    // activated passes the chosen index. The index set by showChoice in refresh does not trigger
    // it.
    connect(m_sheets, &QComboBox::activated, m_controller, &Excel_Dynamic_Msg::sheetChosen);
    connect(m_numberColumn, &QComboBox::activated, m_controller,
            &Excel_Dynamic_Msg::numberColumnChosen);
    connect(m_messageColumn, &QComboBox::activated, m_controller,
            &Excel_Dynamic_Msg::messageColumnChosen);
    // clicked is used so that refresh's setChecked is not reported back.
    connect(m_selectAll, &QCheckBox::clicked, m_controller,
            &Excel_Dynamic_Msg::selectUnselectToggled);
    return m_second;
}

QWidget* ExcelDynamicMsgDialog::templatePage() {
    m_template = new QWidget(this);
    auto* layout = new QVBoxLayout(m_template);
    layout->addWidget(wrappedLabel(tr("Write the message. A placeholder stands for the value of "
                                      "its column in each number's row: pick one and click Use "
                                      "Column, or double-click it."),
                                   m_template));
    m_placeholders = new QTableView(m_template);
    m_placeholders->setModel(m_controller->placeholderModel());
    m_placeholders->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_placeholders->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_placeholders->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_placeholders->verticalHeader()->hide();
    m_placeholders->horizontalHeader()->setStretchLastSection(true);
    m_placeholders->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(m_placeholders, 1);
    auto* use = new QPushButton(tr("Use Column"), m_template);
    auto* useRow = new QHBoxLayout;
    useRow->addWidget(use);
    useRow->addStretch();
    layout->addLayout(useRow);
    m_editor = new QPlainTextEdit(m_template);
    layout->addWidget(m_editor, 1);

    // Each change sends every selected row, in the selection model's order. refresh blocks these
    // signals while it writes the controller's selection, so its writes don't loop back.
    connect(m_placeholders->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        QList<int> rows;
        for (const QModelIndex& index : m_placeholders->selectionModel()->selectedRows())
            rows << index.row();
        m_controller->setPlaceholderSelection(rows);
    });
    connect(m_placeholders, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { m_controller->doubleClickInTable(index.row()); });
    connect(use, &QPushButton::clicked, m_controller, &Excel_Dynamic_Msg::Use_ColPressed);
    // The cursor may move before the text is reported changed: both go over together.
    const auto sync = [this] {
        m_controller->setTemplateText(m_editor->toPlainText());
        const QTextCursor cursor = m_editor->textCursor();
        m_controller->setTemplateSelection(cursor.selectionStart(),
                                           cursor.selectionEnd() - cursor.selectionStart());
    };
    // All three signals run the same sync, so the controller always holds the current text and
    // selection as a pair.
    connect(m_editor, &QPlainTextEdit::textChanged, this, sync);
    connect(m_editor, &QPlainTextEdit::cursorPositionChanged, this, sync);
    connect(m_editor, &QPlainTextEdit::selectionChanged, this, sync);
    return m_template;
}

// QDialog::reject is not called. The controller decides whether to close and ends the dialog
// through finished.
void ExcelDynamicMsgDialog::reject() {
    m_controller->close_form();
}

void ExcelDynamicMsgDialog::resizeEvent(QResizeEvent* event) {
    // After the base class handles the resize, the progress bar is placed again for the new size.
    QDialog::resizeEvent(event);
    showProgress();
}

void ExcelDynamicMsgDialog::refresh() {
    const Excel_Dynamic_Msg& c = *m_controller;
    m_first->setVisible(c.firstScreenVisible);
    m_second->setVisible(c.secondScreenVisible);
    m_template->setVisible(c.templatePageVisible);
    m_excelRadio->setChecked(c.Radio_Excel_SMS);
    m_dynamicRadio->setChecked(c.Radio_Dyn_Pers_SMS);
    m_info->setText(c.Other_SMS_Info_label);
    m_path->setText(c.file_path);
    m_sheetControls->setVisible(c.sheetControlsVisible);
    m_sheetLabel->setText(c.sheet_label);
    showChoice(m_sheets, c.sheetItems, c.selectedSheet);
    // 0 shows the page with two column boxes and 1 the column list; any other value hides both.
    m_excelPage->setVisible(c.EXEL_OR_DYN_SMS == 0);
    m_dynamicPage->setVisible(c.EXEL_OR_DYN_SMS == 1);
    // Both boxes offer the same column titles and differ only in their current index.
    showChoice(m_numberColumn, c.columnTitles, c.number_col);
    showChoice(m_messageColumn, c.columnTitles, c.msg_col);
    m_selectAll->setChecked(c._select_unselect_Chk);
    m_ok->setText(c.okTitle);
    m_back->setText(c.backTitle);
    m_cancel->setVisible(c.cancelVisible);

    // The controller's placeholder selection, shown (its first row after the list is built).
    QItemSelectionModel* selection = m_placeholders->selectionModel();
    // Sorted so that the order of the user's clicks does not matter. For example, a shown [2, 0]
    // becomes [0, 2] before the comparison.
    QList<int> shown;
    for (const QModelIndex& index : selection->selectedRows())
        shown << index.row();
    std::sort(shown.begin(), shown.end());
    if (shown != c.placeholderSelection) {
        // Blocked so the rewrite does not fire selectionChanged and send this selection straight
        // back to the controller.
        const QSignalBlocker block(selection);
        selection->clearSelection();
        for (int row : c.placeholderSelection)
            selection->select(m_placeholders->model()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (!c.placeholderSelection.isEmpty())
            m_placeholders->scrollToTop();
    }
    // The controller raises the counter for each focus request. Comparing it with the last value
    // seen gives focus once per request, not on every refresh.
    if (m_placeholderFocusRequests != c.placeholderFocusRequests) {
        m_placeholderFocusRequests = c.placeholderFocusRequests;
        m_placeholders->setFocus();
    }
    refreshTemplate();
    showProgress();
}

void ExcelDynamicMsgDialog::refreshTemplate() {
    const Excel_Dynamic_Msg& c = *m_controller;
    // The text is replaced only when it differs, because replacing it resets the cursor. The
    // signals are blocked so textChanged does not echo the same text back.
    if (m_editor->toPlainText() != c._messageEdit) {
        const QSignalBlocker block(m_editor);
        m_editor->setPlainText(c._messageEdit);
    }
    // On a new request the selection runs from start to start plus length. For start 5 and length
    // 7, the anchor is at 5 and the cursor at 12.
    if (m_templateFocusRequests != c.templateFocusRequests) {
        m_templateFocusRequests = c.templateFocusRequests;
        QTextCursor cursor = m_editor->textCursor();
        cursor.setPosition(int(c.templateSelectionStart));
        cursor.setPosition(int(c.templateSelectionStart + c.templateSelectionLength),
                           QTextCursor::KeepAnchor);
        // Keeps setTextCursor's cursor and selection signals from reaching sync.
        const QSignalBlocker block(m_editor);
        m_editor->setTextCursor(cursor);
        m_editor->setFocus();
    }
}

// Called after each refresh and each resize, so the bar follows both the controller's
// importProgress and the dialog's size.
void ExcelDynamicMsgDialog::showProgress() {
    WaitSheet::showProgress(m_progress, this, m_controller->importProgress);
}
