#include "stores/ui/SentItemsWindow.h"

#include "common/ui/WindowStyle.h"
#include "stores/Sent_Items.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

SentItemsWindow::SentItemsWindow(Sent_Items* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller) {
    setWindowTitle(tr("Sent Items"));
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    m_table = new QTableView(splitter);
    m_table->setModel(controller->idSendList());
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    // Fixed row heights: a table of many thousand rows scrolls without measuring each one.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setColumnWidth(0, 140);
    m_table->setColumnWidth(1, 340);
    m_table->setColumnWidth(2, 90);
    m_details = new QPlainTextEdit(splitter);
    m_details->setReadOnly(true);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    m_count = new QLabel(this);
    layout->addWidget(m_count);

    auto* row = new QHBoxLayout;
    auto button = [this, row](const QString& title, void (Sent_Items::*action)()) {
        auto* b = new QPushButton(title, this);
        b->setAutoDefault(false);
        row->addWidget(b);
        m_buttons.append(b);
        if (action)
            connect(b, &QPushButton::clicked, m_controller, action);
        return b;
    };
    button(tr("Insert into List"), &Sent_Items::Send_To_Main_Wnd_Btn);
    button(tr("Delete Selected"), &Sent_Items::Clear_Sel_Btn);
    button(tr("Delete All"), &Sent_Items::Clear_All_Btn);
    button(tr("Export..."), &Sent_Items::Export_Btn);
    row->addStretch();
    button(tr("Close"), &Sent_Items::Cancel_Btn);
    layout->addLayout(row);

    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SentItemsWindow::tableSelectionEdited);
    connect(controller->idSendList(), &QAbstractItemModel::modelReset, this, [this] {
        m_shownSelection.clear();
        m_table->scrollToTop();
    });
    connect(controller, &Sent_Items::changed, this, &SentItemsWindow::refresh);
    connect(controller, &Sent_Items::finished, this, &QDialog::done);
    resize(900, 620);
    refresh();
}

void SentItemsWindow::refresh() {
    const Sent_Items& c = *m_controller;
    for (QPushButton* b : std::as_const(m_buttons))
        b->setEnabled(c.buttonsEnabled);
    m_count->setText(c._sent_list_count);
    // The details view shows line breaks as line breaks, whatever their kind.
    QString details = c._Mess_det_edit;
    details.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (m_details->toPlainText() != details)
        m_details->setPlainText(details);
    showSelection();
    if (c.tableFocusRequests != m_appliedFocusRequests) {
        m_appliedFocusRequests = c.tableFocusRequests;
        m_table->setFocus();
    }
}

void SentItemsWindow::showSelection() {
    const QList<int>& rows = m_controller->selectedRows();
    if (rows == m_shownSelection)
        return;
    QItemSelection selection;
    const auto* model = m_controller->idSendList();
    const int lastColumn = model->columnCount() - 1;
    for (qsizetype first = 0; first < rows.size();) {
        qsizetype last = first;
        while (last + 1 < rows.size() && rows.at(last + 1) == rows.at(last) + 1)
            ++last;
        selection.select(model->index(rows.at(first), 0), model->index(rows.at(last), lastColumn));
        first = last + 1;
    }
    const QScopedValueRollback guard(m_showingSelection, true);
    m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
    m_shownSelection = rows;
}

void SentItemsWindow::tableSelectionEdited() {
    if (m_showingSelection)
        return;
    QList<int> rows;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    m_shownSelection = rows;
    m_controller->tableViewSelectionDidChange(rows);
}

void SentItemsWindow::reject() {
    m_controller->Cancel_Btn();
}
