#include "stores/ui/TemplatesWindow.h"

#include "common/ui/WindowStyle.h"
#include "stores/Templates.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

TemplatesWindow::TemplatesWindow(Templates* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller) {
    setWindowTitle(tr("Templates"));
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);

    m_table = new QTableView(this);
    m_table->setModel(controller->idTemplateList());
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table, 1);

    m_count = new QLabel(this);
    layout->addWidget(m_count);

    auto* grid = new QGridLayout;
    auto button = [this, grid](const QString& title, void (Templates::*action)(), int row,
                               int column) {
        auto* b = new QPushButton(title, this);
        b->setAutoDefault(false);
        grid->addWidget(b, row, column);
        m_buttons.append(b);
        if (action)
            connect(b, &QPushButton::clicked, m_controller, action);
        return b;
    };
    button(tr("Add..."), &Templates::AddNew_Btn, 0, 0);
    button(tr("Edit..."), &Templates::Update_Btn, 0, 1);
    button(tr("Delete Selected"), &Templates::Clear_Sel_Btn, 0, 2);
    button(tr("Delete All"), &Templates::Clear_All_Btn, 0, 3);
    button(tr("Import..."), &Templates::Import_Btn, 1, 0);
    button(tr("Export..."), &Templates::Export_Btn, 1, 1);
    button(tr("Use Template"), &Templates::Use_template_Btn, 1, 2);
    button(tr("Close"), &Templates::Cancel_Btn, 1, 3);
    layout->addLayout(grid);

    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TemplatesWindow::tableSelectionEdited);
    connect(m_table, &QTableView::doubleClicked, controller, &Templates::doubleClickInTable);
    connect(controller->idTemplateList(), &QAbstractItemModel::modelReset, this, [this] {
        m_shownSelection.clear();
        m_table->scrollToTop();
    });
    connect(controller, &Templates::changed, this, &TemplatesWindow::refresh);
    connect(controller, &Templates::finished, this, &QDialog::done);
    resize(760, 520);
    refresh();
}

void TemplatesWindow::refresh() {
    const Templates& c = *m_controller;
    for (QPushButton* b : std::as_const(m_buttons))
        b->setEnabled(c.buttonsEnabled);
    m_count->setText(c._templ_list_count);
    showSelection();
    if (c.tableFocusRequests != m_appliedFocusRequests) {
        m_appliedFocusRequests = c.tableFocusRequests;
        m_table->setFocus();
    }
}

void TemplatesWindow::showSelection() {
    const QList<int>& rows = m_controller->selectedRows();
    if (rows == m_shownSelection)
        return;
    QItemSelection selection;
    const auto* model = m_controller->idTemplateList();
    for (const int row : rows)
        selection.select(model->index(row, 0), model->index(row, 0));
    const QScopedValueRollback guard(m_showingSelection, true);
    m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
    m_shownSelection = rows;
}

void TemplatesWindow::tableSelectionEdited() {
    if (m_showingSelection)
        return;
    QList<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    m_shownSelection = rows;
    m_controller->setSelectedRows(rows);
}

void TemplatesWindow::reject() {
    m_controller->Cancel_Btn();
}
