/*
 * Is the window of an Import_Excel controller and holds no import state of its own. User actions
 * go straight to controller slots; the controller's changed signal triggers refresh, which copies
 * file_path, sheetItems, selectedSheet, contains_header and importProgress back into the widgets.
 * The column table shows the controller's own model, so the tick boxes need no copying. The window
 * ends only when the controller emits finished, which is wired to done; Cancel and reject both go
 * through CancelPressed.
 */
#include "spreadsheets/ui/ImportExcelDialog.h"

#include "common/ui/WaitSheet.h"
#include "common/ui/WindowStyle.h"
#include "spreadsheets/ColumnListModel.h"
#include "spreadsheets/Import_Excel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

ImportExcelDialog::ImportExcelDialog(Import_Excel* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller)
    , m_path(new QLineEdit(this))
    , m_sheets(new QComboBox(this))
    , m_header(new QCheckBox(tr("The first row holds column titles"), this))
    , m_columns(new QTableView(this))
    , m_progress(new QProgressBar(this)) {
    setWindowTitle(tr("Import from Excel"));
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_path->setReadOnly(true);
    form->addRow(tr("File:"), m_path);
    form->addRow(tr("Sheet:"), m_sheets);
    layout->addLayout(form);
    layout->addWidget(m_header);
    layout->addWidget(new QLabel(tr("Tick the columns to import:"), this));

    // The table shows the controller's model directly: ticks made here change the controller's
    // columns with no copy in between.
    m_columns->setModel(controller->columnModel());
    m_columns->setSelectionMode(QAbstractItemView::NoSelection);
    m_columns->verticalHeader()->hide();
    m_columns->horizontalHeader()->setStretchLastSection(true);
    m_columns->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    layout->addWidget(m_columns, 1);

    auto* bottom = new QHBoxLayout;
    auto* selectAll = new QPushButton(tr("Select All"), this);
    auto* clearAll = new QPushButton(tr("Clear All"), this);
    bottom->addWidget(selectAll);
    bottom->addWidget(clearAll);
    bottom->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    m_progress->setRange(0, 100);
    m_progress->setFormat(tr("Importing... %p%"));
    m_progress->setFixedWidth(280);
    // Stays hidden until showProgress passes it to WaitSheet with the controller's progress.
    m_progress->hide();

    // activated fires only on a user's choice, never on setCurrentIndex, so refresh setting the
    // index does not call back into the controller.
    connect(m_sheets, &QComboBox::activated, controller, &Import_Excel::comboBoxSelectionDidChange);
    // toggled also fires when the box is set in code, which is why refresh blocks the box's
    // signals while it sets it.
    connect(m_header, &QCheckBox::toggled, controller, &Import_Excel::setContainsHeader);
    connect(selectAll, &QPushButton::clicked, controller, &Import_Excel::Select_ALL_Pressed);
    connect(clearAll, &QPushButton::clicked, controller, &Import_Excel::Clear_All_Pressed);
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, controller,
            &Import_Excel::OKPressed);
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, controller,
            &Import_Excel::CancelPressed);
    connect(controller, &Import_Excel::changed, this, &ImportExcelDialog::refresh);
    connect(controller, &Import_Excel::finished, this, &QDialog::done);
    resize(520, 440);
    // Fills the widgets from the controller's present state before its first changed signal.
    refresh();
}

void ImportExcelDialog::reject() {
    m_controller->CancelPressed();
}

void ImportExcelDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Runs after the base handler so showProgress is applied again to the dialog at its new size.
    showProgress();
}

void ImportExcelDialog::refresh() {
    // The blockers last until refresh returns, so clear, addItems, setCurrentIndex and setChecked
    // send nothing back to the controller while the widgets are being copied from it.
    const QSignalBlocker blockSheets(m_sheets);
    const QSignalBlocker blockHeader(m_header);
    m_path->setText(m_controller->file_path);
    QStringList shown;
    for (int i = 0; i < m_sheets->count(); ++i)
        shown << m_sheets->itemText(i);
    // Rebuilds the list only when the names differ: with the same three sheet names shown, the
    // combo box is left as it is and only its index is set.
    if (shown != m_controller->sheetItems) {
        m_sheets->clear();
        m_sheets->addItems(m_controller->sheetItems);
    }
    m_sheets->setCurrentIndex(m_controller->selectedSheet);
    m_header->setChecked(m_controller->contains_header);
    showProgress();
}

void ImportExcelDialog::showProgress() {
    WaitSheet::showProgress(m_progress, this, m_controller->importProgress);
}
