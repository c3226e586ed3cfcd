/*
 * Shows the sent items controller as a table over its list model, a read-only details view and a
 * row of buttons. Each button calls a Sent_Items slot, and table selections go to
 * tableViewSelectionDidChange. Every changed() triggers refresh, which copies the enabled state,
 * count, details, selected rows and focus requests from the controller. finished closes the dialog
 * with the controller's code.
 */
#include "stores/ui/SentItemsWindow.h"

#include "common/ui/ListTableView.h"
#include "common/ui/WindowStyle.h"
#include "stores/Sent_Items.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

SentItemsWindow::SentItemsWindow(Sent_Items* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller) {
    setWindowTitle(tr("Sent Items"));
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    // The table shows the controller's sent list model; the widths cover the first three columns.
    m_table = new ListTableView(controller->idSendList(), splitter);
    m_table->setColumnWidth(0, 140);
    m_table->setColumnWidth(1, 340);
    m_table->setColumnWidth(2, 90);
    m_details = new QPlainTextEdit(splitter);
    m_details->setReadOnly(true);
    // The table gets three parts of the splitter's height for each part given to the details view.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    m_count = new QLabel(this);
    layout->addWidget(m_count);

    auto* row = new QHBoxLayout;
    // Buttons are created in this order, left to right.
    const std::pair<QString, void (Sent_Items::*)()> buttons[] = {
        {tr("Insert into List"), &Sent_Items::Send_To_Main_Wnd_Btn},
        {tr("Delete Selected"), &Sent_Items::Clear_Sel_Btn},
        {tr("Delete All"), &Sent_Items::Clear_All_Btn},
        {tr("Export..."), &Sent_Items::Export_Btn},
        {tr("Close"), &Sent_Items::Cancel_Btn}};
    for (const auto& [title, action] : buttons) {
        // Close stands apart at the right.
        if (action == &Sent_Items::Cancel_Btn)
            row->addStretch();
        auto* b = new QPushButton(title, this);
        b->setAutoDefault(false);
        row->addWidget(b);
        m_buttons.append(b);
        // Each button calls its paired Sent_Items slot directly.
        connect(b, &QPushButton::clicked, m_controller, action);
    }
    layout->addLayout(row);

    connect(m_table, &ListTableView::rowsSelected, controller,
            &Sent_Items::tableViewSelectionDidChange);
    connect(controller, &Sent_Items::changed, this, &SentItemsWindow::refresh);
    // The window closes only through finished, with the controller's code.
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
    // For example "a\r\nb" becomes "a\nb".
    details.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Setting only a changed text keeps the details view's scroll position and selection across
    // refreshes.
    if (m_details->toPlainText() != details)
        m_details->setPlainText(details);
    // The table shows the controller's selected rows and takes the focus when its request count
    // grows.
    m_table->showRows(c.selectedRows());
    m_table->focusOnRequest(c.tableFocusRequests);
}

void SentItemsWindow::reject() {
    // The window closes later, when the controller emits finished.
    m_controller->Cancel_Btn();
}
