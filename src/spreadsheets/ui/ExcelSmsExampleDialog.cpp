/*
 * Shows a fixed example of the spreadsheet wizard: a four-column sheet whose first row holds
 * titles, two labels that explain the two ways of sending, and a second table of the number and
 * message each data row gets. The second table is built once, when the dialog is made, by running
 * DynamicMessage::personalise on the template and each data row. The dialog never closes itself:
 * OK and reject both call the controller's OKPressed, and the dialog ends only when the controller
 * emits finished, which is wired to done.
 */
#include "spreadsheets/ui/ExcelSmsExampleDialog.h"

#include "common/ui/WindowStyle.h"
#include "spreadsheets/DynamicMessage.h"
#include "spreadsheets/Excel_SMS_Example.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Row 0 is the title row; each later row is one recipient, with the phone number in the second
// column (B).
const QList<QStringList> ExampleSheet = {
    {QStringLiteral("Name"), QStringLiteral("Mobile"), QStringLiteral("Amount due"),
     QStringLiteral("Due date")},
    {QStringLiteral("Anna"), QStringLiteral("+447700900101"), QStringLiteral("120.00"),
     QStringLiteral("15/01/2027")},
    {QStringLiteral("Ben"), QStringLiteral("+447700900102"), QStringLiteral("75.50"),
     QStringLiteral("20/01/2027")},
};
const QString ExampleTemplate =
    QStringLiteral("Dear <COL-1>, your payment of <COL-3> is due on <COL-4>.");

// Builds a read-only table of rows by headers and fills it cell by cell. A row shorter than the
// headers leaves its last cells empty.
QTableWidget* tableOf(const QList<QStringList>& rows, const QStringList& headers, QWidget* parent) {
    auto* table = new QTableWidget(int(rows.size()), int(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c)
            table->setItem(r, c, new QTableWidgetItem(rows.at(r).at(c)));
    }
    // Runs after every item is set so the widths fit the text; the last column still stretches to
    // the table's width.
    table->resizeColumnsToContents();
    return table;
}

} // namespace

ExcelSmsExampleDialog::ExcelSmsExampleDialog(Excel_SMS_Example* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller) {
    setWindowTitle(tr("Example"));
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("A sheet (the first row holds titles):"), this));
    // The headers are the sheet's column letters, so the title row shows as an ordinary first row,
    // as it would in a workbook.
    layout->addWidget(tableOf(ExampleSheet, {"A", "B", "C", "D"}, this));

    auto* numbersWithMessages = new QLabel(
        tr("Numbers with their messages: the sheet holds a column of phone numbers (here B) and "
           "a column with each number's message; you choose the two, and each number gets the "
           "message of its own row."),
        this);
    numbersWithMessages->setWordWrap(true);
    layout->addWidget(numbersWithMessages);

    auto* personalised = new QLabel(
        tr("Personalised messages: tick B as the column of the phone numbers and write:\n%1\n"
           "Each number gets:")
            .arg(ExampleTemplate),
        this);
    personalised->setWordWrap(true);
    layout->addWidget(personalised);
    QList<QStringList> messages;
    // Starts at 1 to skip the title row, so the two data rows give two messages. Each message
    // pairs column B with the template personalised from the whole row.
    for (qsizetype r = 1; r < ExampleSheet.size(); ++r)
        messages << QStringList{ExampleSheet.at(r).at(1),
                                DynamicMessage::personalise(ExampleTemplate, ExampleSheet.at(r))};
    layout->addWidget(tableOf(messages, {tr("Number"), tr("Message")}, this));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    layout->addWidget(buttons);
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, controller,
            &Excel_SMS_Example::OKPressed);
    connect(controller, &Excel_SMS_Example::finished, this, &QDialog::done);
    resize(560, 420);
}

// Escape and the close button go to the controller like OK, so the controller alone decides when
// the window ends.
void ExcelSmsExampleDialog::reject() {
    m_controller->OKPressed();
}
