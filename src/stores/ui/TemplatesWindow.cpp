/*
 * Shows the templates controller as a table over its list model, a count label and eight buttons
 * in a grid. Buttons call Templates slots, and table selections and double clicks go to the
 * controller. Every changed() triggers refresh, which copies the enabled state, count, selected
 * rows and focus request. finished closes the dialog, and reject routes closing through
 * Cancel_Btn.
 */
#include "stores/ui/TemplatesWindow.h"

#include "common/ui/ListTableView.h"
#include "common/ui/WindowStyle.h"
#include "stores/Templates.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TemplatesWindow::TemplatesWindow(Templates* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller) {
    setWindowTitle(tr("Templates"));
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);

    // The table shows the controller's template list model.
    m_table = new ListTableView(controller->idTemplateList(), this);
    layout->addWidget(m_table, 1);

    m_count = new QLabel(this);
    layout->addWidget(m_count);

    // Two rows of four: the list's commands, then import, export, use and close.
    auto* grid = new QGridLayout;
    const std::pair<QString, void (Templates::*)()> buttons[] = {
        {tr("Add..."), &Templates::AddNew_Btn},
        {tr("Edit..."), &Templates::Update_Btn},
        {tr("Delete Selected"), &Templates::Clear_Sel_Btn},
        {tr("Delete All"), &Templates::Clear_All_Btn},
        {tr("Import..."), &Templates::Import_Btn},
        {tr("Export..."), &Templates::Export_Btn},
        {tr("Use Template"), &Templates::Use_template_Btn},
        {tr("Close"), &Templates::Cancel_Btn}};
    // Buttons fill the grid row by row: index i goes to row i / 4 and column i % 4, so Import
    // (index 4) starts the second row.
    for (int i = 0; i < int(std::size(buttons)); ++i) {
        auto* b = new QPushButton(buttons[i].first, this);
        b->setAutoDefault(false);
        grid->addWidget(b, i / 4, i % 4);
        m_buttons.append(b);
        connect(b, &QPushButton::clicked, m_controller, buttons[i].second);
    }
    layout->addLayout(grid);

    // Selections reach the controller as rows, and a double click goes to its own slot.
    connect(m_table, &ListTableView::rowsSelected, controller, &Templates::setSelectedRows);
    connect(m_table, &QTableView::doubleClicked, controller, &Templates::doubleClickInTable);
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
    m_table->showRows(c.selectedRows());
    // The table takes the focus only when the controller's request count has grown.
    m_table->focusOnRequest(c.tableFocusRequests);
}

void TemplatesWindow::reject() {
    // The window closes later, when the controller emits finished.
    m_controller->Cancel_Btn();
}
