/*
 * Builds the exclusion wizard's three pages in a stacked widget and redraws them from the
 * controller's public state whenever it emits changed. The view keeps no wizard state of its own.
 * Buttons call controller slots, user edits and selections go to its setters, and refresh writes
 * back the page, texts, selections, Finish visibility and focus. Texts and selections are written
 * only when they differ from what is shown. A refresh caused by the user's own edit therefore
 * leaves the cursor and selection alone.
 */
#include "stores/ui/ExclusionWizardWindow.h"

#include "common/SharedTypes.h"
#include "common/ui/WindowStyle.h"
#include "recipients/NumberListModel.h"
#include "stores/ExclusionLists.h"
#include "stores/Exclusion_Wizard.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// setText would move the cursor, so an echo of the text just typed is left untouched.
void showText(QLineEdit* field, const QString& text) {
    if (field->text() != text)
        field->setText(text);
}

} // namespace

ExclusionWizardWindow::ExclusionWizardWindow(Exclusion_Wizard* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller)
    , m_pages(new QStackedWidget(this))
    , m_appliedFocusRequests(controller->numberFieldFocusRequests) {
    setWindowTitle(tr("Exclusion List Wizard"));
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    // Pages are added in the order that matches the screen values refresh uses as the page index:
    // lists, name, then numbers.
    m_pages->addWidget(buildListsPage());
    m_pages->addWidget(buildNamePage());
    m_pages->addWidget(buildNumbersPage());

    connect(controller, &Exclusion_Wizard::changed, this, &ExclusionWizardWindow::refresh);
    // The controller's finished closes the dialog with its code through done.
    connect(controller, &Exclusion_Wizard::finished, this, &QDialog::done);
    resize(760, 520);
    // One refresh here shows the controller's state before the first changed() arrives.
    refresh();
}

void ExclusionWizardWindow::reject() {
    // The window does not close here; it closes only when the controller emits finished.
    m_controller->Cancel_Btn();
}

QTableView* ExclusionWizardWindow::table(QWidget* parent) {
    auto* view = new QTableView(parent);
    // Rows are selected whole and several at a time; cells cannot be edited, and the single column
    // fills the width without a header.
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->hide();
    return view;
}

QPushButton* ExclusionWizardWindow::button(const QString& title, QWidget* parent,
                                           void (Exclusion_Wizard::*action)()) {
    auto* pushButton = new QPushButton(title, parent);
    // With autoDefault off, Return in a line edit does not click a button; the returnPressed
    // connections decide what Return does.
    pushButton->setAutoDefault(false);
    // clicked carries a bool, which Qt drops when calling the argument-less controller slot.
    connect(pushButton, &QPushButton::clicked, m_controller, action);
    return pushButton;
}

QWidget* ExclusionWizardWindow::buildListsPage() {
    auto* page = new QWidget(m_pages);
    auto* layout = new QVBoxLayout(page);
    m_listsIntro = new QLabel(page);
    m_listsIntro->setWordWrap(true);
    layout->addWidget(m_listsIntro);

    auto* lists = new QHBoxLayout;
    auto* availableBox = new QGroupBox(tr("Available lists"), page);
    auto* availableLayout = new QVBoxLayout(availableBox);
    m_available = table(availableBox);
    // The tables only show the controller's models; every change goes through the controller's
    // slots.
    m_available->setModel(m_controller->m_exclusion_list());
    availableLayout->addWidget(m_available);
    auto* availableButtons = new QHBoxLayout;
    availableButtons->addWidget(button(tr("Add New"), availableBox, &Exclusion_Wizard::AddNew_Btn));
    availableButtons->addWidget(button(tr("Update"), availableBox, &Exclusion_Wizard::Update_Btn));
    availableButtons->addWidget(button(tr("Delete"), availableBox, &Exclusion_Wizard::Delete_Btn));
    availableLayout->addLayout(availableButtons);
    lists->addWidget(availableBox, 1);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(button(tr("Add >"), page, &Exclusion_Wizard::Add_List_Btn));
    middle->addWidget(button(tr("Add All >>"), page, &Exclusion_Wizard::Add_All_List_Btn));
    middle->addWidget(button(tr("< Remove"), page, &Exclusion_Wizard::Remove_List_Btn));
    middle->addWidget(button(tr("<< Remove All"), page, &Exclusion_Wizard::Remove_All_List_Btn));
    middle->addStretch();
    lists->addLayout(middle);

    auto* appliedBox = new QGroupBox(tr("Exclude when sending SMS"), page);
    auto* appliedLayout = new QVBoxLayout(appliedBox);
    m_applied = table(appliedBox);
    m_applied->setModel(m_controller->m_applied_axclusion_list());
    appliedLayout->addWidget(m_applied);
    auto* save = new QHBoxLayout;
    save->addStretch();
    save->addWidget(button(tr("Save"), appliedBox, &Exclusion_Wizard::Save_Applied_Btn));
    appliedLayout->addLayout(save);
    lists->addWidget(appliedBox, 1);
    layout->addLayout(lists, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(button(tr("Cancel"), page, &Exclusion_Wizard::Cancel_Btn));
    layout->addLayout(bottom);

    // Double-clicking an available list runs Update_Btn, while the applied table has its own
    // update slot.
    connect(m_available, &QTableView::doubleClicked, m_controller, &Exclusion_Wizard::Update_Btn);
    connect(m_applied, &QTableView::doubleClicked, m_controller,
            &Exclusion_Wizard::Update_By_Applied_List);
    // After every selection change the controller receives the sorted rows of the table concerned.
    connect(m_available->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_controller->setSelectedAvailable(selectedRows(m_available)); });
    connect(m_applied->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_controller->setSelectedApplied(selectedRows(m_applied)); });
    return page;
}

QWidget* ExclusionWizardWindow::buildNamePage() {
    auto* page = new QWidget(m_pages);
    auto* layout = new QVBoxLayout(page);
    m_nameIntro = new QLabel(page);
    m_nameIntro->setWordWrap(true);
    layout->addWidget(m_nameIntro);
    auto* form = new QFormLayout;
    m_name = new QLineEdit(page);
    m_name->setMaxLength(ExclusionLists::MaxNameLength);
    form->addRow(tr("Exclusion list name:"), m_name);
    layout->addLayout(form);
    layout->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(button(tr("< Back"), page, &Exclusion_Wizard::Back_Btn));
    bottom->addWidget(button(tr("Next >"), page, &Exclusion_Wizard::OnContinue));
    bottom->addWidget(button(tr("Cancel"), page, &Exclusion_Wizard::Cancel_Btn));
    layout->addLayout(bottom);
    // textEdited fires only for user edits, not for setText in refresh, so the two never feed each
    // other in a loop.
    connect(m_name, &QLineEdit::textEdited, m_controller, &Exclusion_Wizard::setListNameText);
    // Return in the name field acts like Next.
    connect(m_name, &QLineEdit::returnPressed, m_controller, &Exclusion_Wizard::OnContinue);
    return page;
}

QWidget* ExclusionWizardWindow::buildNumbersPage() {
    auto* page = new QWidget(m_pages);
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    m_currentList = new QLabel(page);
    QFont bold = m_currentList->font();
    bold.setBold(true);
    m_currentList->setFont(bold);
    grid->addWidget(new QLabel(tr("Exclusion list:"), page), 0, 0);
    grid->addWidget(m_currentList, 0, 1);
    m_newName = new QLineEdit(page);
    m_newName->setMaxLength(ExclusionLists::MaxNameLength);
    m_newName->setPlaceholderText(tr("New name"));
    grid->addWidget(m_newName, 0, 2);
    grid->addWidget(button(tr("Rename"), page, &Exclusion_Wizard::Update_ex_list_Name_Btn), 0, 3);
    m_number = new QLineEdit(page);
    m_number->setMaxLength(MaxNumberLength);
    grid->addWidget(new QLabel(tr("Number:"), page), 1, 0);
    // The number and file fields span columns 1 and 2, below the list label and the new-name
    // field.
    grid->addWidget(m_number, 1, 1, 1, 2);
    grid->addWidget(button(tr("Add"), page, &Exclusion_Wizard::Add_Number_Btn), 1, 3);
    m_filePath = new QLineEdit(page);
    grid->addWidget(new QLabel(tr("File:"), page), 2, 0);
    grid->addWidget(m_filePath, 2, 1, 1, 2);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(button(tr("Browse..."), page, &Exclusion_Wizard::Browse_Btn));
    fileButtons->addWidget(button(tr("Load"), page, &Exclusion_Wizard::Load_File_Btn));
    grid->addLayout(fileButtons, 2, 3);
    // Only the middle columns stretch, so labels and buttons keep their size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);

    auto* middle = new QHBoxLayout;
    m_numbers = table(page);
    m_numbers->setModel(m_controller->m_ex_num_list());
    middle->addWidget(m_numbers, 1);
    auto* numberButtons = new QVBoxLayout;
    numberButtons->addWidget(button(tr("Update"), page, &Exclusion_Wizard::Update_Number_Btn));
    numberButtons->addWidget(button(tr("Remove"), page, &Exclusion_Wizard::Remove_Number_Btn));
    numberButtons->addWidget(button(tr("Export..."), page, &Exclusion_Wizard::Export_Number_Btn));
    numberButtons->addStretch();
    middle->addLayout(numberButtons);
    layout->addLayout(middle, 1);
    m_count = new QLabel(page);
    layout->addWidget(m_count);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(button(tr("< Back"), page, &Exclusion_Wizard::Back_Btn));
    // Finish is kept in a member because refresh shows or hides it.
    m_finish = button(tr("Finish"), page, &Exclusion_Wizard::Finish_Btn);
    bottom->addWidget(m_finish);
    bottom->addWidget(button(tr("Cancel"), page, &Exclusion_Wizard::Cancel_Btn));
    layout->addLayout(bottom);

    connect(m_newName, &QLineEdit::textEdited, m_controller, &Exclusion_Wizard::setNewNameText);
    connect(m_number, &QLineEdit::textEdited, m_controller, &Exclusion_Wizard::setNumberText);
    // Return in the number field adds the number, just like the Add button.
    connect(m_number, &QLineEdit::returnPressed, m_controller, &Exclusion_Wizard::Add_Number_Btn);
    connect(m_filePath, &QLineEdit::textEdited, m_controller, &Exclusion_Wizard::setFilePath);
    connect(m_numbers, &QTableView::doubleClicked, m_controller,
            &Exclusion_Wizard::Update_Number_Btn);
    connect(m_numbers->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_controller->setSelectedNumbers(selectedRows(m_numbers)); });
    return page;
}

// selectedRows() lists rows in the order they were selected, so sorting makes the list comparable;
// selecting 5 then 2 gives {2, 5}.
QList<int> ExclusionWizardWindow::selectedRows(const QTableView* view) {
    QList<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ExclusionWizardWindow::showSelection(QTableView* view, const QList<int>& rows) {
    // Leaving an equal selection alone avoids a selectionChanged that would send the same rows
    // back to the controller.
    if (selectedRows(view) == rows)
        return;
    QItemSelection selection;
    for (const int row : rows) {
        // A column 0 index is enough because the Rows flag below widens each one to the whole row.
        const QModelIndex index = view->model()->index(row, 0);
        selection.select(index, index);
    }
    // ClearAndSelect replaces the old selection, so an empty list clears it.
    view->selectionModel()->select(selection,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ExclusionWizardWindow::refresh() {
    const Exclusion_Wizard& c = *m_controller;
    m_pages->setCurrentIndex(static_cast<int>(c.screen));
    m_listsIntro->setText(Exclusion_Wizard::ListsIntroText);
    // The name page's intro is trimmed before being shown; the lists intro is a fixed text.
    m_nameIntro->setText(c.introText.trimmed());
    showText(m_name, c.listName);
    m_currentList->setText(c.currentListName);
    showText(m_newName, c.newListName);
    showText(m_number, c.numberText);
    showText(m_filePath, c.filePath);
    m_count->setText(c.totalNumbers);
    m_finish->setVisible(c.finishVisible);
    showSelection(m_available, c.selectedAvailable);
    showSelection(m_applied, c.selectedApplied);
    showSelection(m_numbers, c.selectedNumbers);
    // Focus moves only when the request count has changed since the last refresh, so each request
    // focuses once.
    if (c.numberFieldFocusRequests != m_appliedFocusRequests) {
        m_appliedFocusRequests = c.numberFieldFocusRequests;
        m_number->setFocus();
    }
}
