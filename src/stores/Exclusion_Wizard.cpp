/*
 * Drives the exclusion list window and holds all the state its view reads: the screen, the intro
 * text, the text fields, three list models and the number count, with changed emitted after every
 * update. The Lists screen shows the available and applied lists; the Name screen takes a new
 * list's name; the Numbers screen edits the numbers of one list. addStep (1 name, 2 numbers)
 * tracks a new list and updateStep (2 opening, 3 editing) an existing one, while back_flag marks
 * unsaved number edits and update_app_ex unsaved changes to the applied list. Files change only
 * through ExclusionLists. m_numberCounts mirrors m_numbers for the duplicate checks, and
 * Open_Exclusion_Wnd runs the window modally until end emits finished.
 */
#include "stores/Exclusion_Wizard.h"

#include "common/RowSelection.h"
#include "common/SharedTypes.h"
#include "common/StringHelpers.h"
#include "common/UiServices.h"
#include "common/UiThread.h"
#include "exports/ExportJob.h"
#include "exports/Open_Export_Log.h"
#include "recipients/NumberAdmission.h"
#include "recipients/NumberListModel.h"
#include "spreadsheets/Import_Excel.h"
#include "stores/ExclusionNumberExport.h"
#include "stores/Update_Ex_Num.h"

#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <thread>

const QString Exclusion_Wizard::ListsIntroText = QStringLiteral(
    "Exclusion List Wizard allows you to maintain the Lists of contacts or Groups, which you may "
    "need to exclude time to time when sending messages. Create a list with Add New, change one "
    "with Update or a double-click, and put the lists to leave out under 'Exclude when sending "
    "SMS'. With 'Apply exclusion lists' ticked in the main window, their numbers are never sent "
    "to.");
const QString Exclusion_Wizard::NameIntroText = QStringLiteral(
    "\n\nGive a friendly name to your Exclusion list so that you can identify it easily.");
const QString Exclusion_Wizard::FileAccessErrorText = QStringLiteral("Error in file accessing.");
const QString Exclusion_Wizard::NothingLoadedText = QStringLiteral(
    "Either file is corrupted or selected file contains invalid characters.\n\nOR\n\nNumbers "
    "are skipped because of duplicate number already exists in exclusion list.");
const QString Exclusion_Wizard::ContinueQuestion =
    QStringLiteral("\nAre you sure you want to continue");
const QStringList Exclusion_Wizard::NumberFileTypes = {
    QStringLiteral("txt"), QStringLiteral("TXT"), QStringLiteral("rtf"),  QStringLiteral("RTF"),
    QStringLiteral("csv"), QStringLiteral("CSV"), QStringLiteral("xlsx"), QStringLiteral("XLSX")};

namespace {

const QString CountFormat = QStringLiteral("Total Numbers : %1");
const QString EmptyNameText = QStringLiteral("Please enter exclusion list name.");
const QString InvalidNameText = QStringLiteral("Please enter a valid name.");
const QString ReservedNameText = QStringLiteral("Please enter the another name.");
const QString NameExistsText = QStringLiteral("Entered exclusion list name already exists.");
const QString AvailableEmptyText = QStringLiteral("Available list is empty.");
const QString SelectAvailableText =
    QStringLiteral("Please select a record from the available list to continue.");
const QString SelectOnlyOneText = QStringLiteral("Please select only one record to update.");
const QString AppliedEmptyText = QStringLiteral("Exclude when sending SMS list is empty.");
const QString SelectAppliedText =
    QStringLiteral("Please select a record from Exclude when sending SMS list to continue.");
const QString AlreadyInUseText = QStringLiteral("Selected list is already in use.");
const QString AllInUseText = QStringLiteral("All available lists are already in use.");
const QString NumbersEmptyText = QStringLiteral("Exclusion number list is empty.");
const QString SelectNumberText =
    QStringLiteral("Please select at least one record from the exclusion number list to continue.");
const QString InvalidNumberText = QStringLiteral("Please enter a valid phone number.");
const QString NumberExistsText = QStringLiteral("Entered number already exists.");
const QString InvalidFileText = QStringLiteral("Please select a valid file.");
const QString RenameQuestion = QStringLiteral("Are you sure you want to continue?");
const QString DeleteQuestion =
    QStringLiteral("\nAre you sure you want delete the selected available list?");
const QString UnsavedNumbersQuestion =
    QStringLiteral("\nYou have made changes in exclusion number list that have not been saved "
                   "yet.\n\nDo you want to save the changes?");
const QString UnsavedAppliedQuestion =
    QStringLiteral("\nYou have made changes in 'Exclude when sending SMS' list that have not "
                   "been saved yet.\n\nDo you want to save the changes?");
const QString SpreadsheetExtension = QStringLiteral("xlsx");
const QString TextExtension = QStringLiteral("txt");

} // namespace

// Each model is built over one of the three lists and is reloaded after each change to it. The
// count label reads "Total Numbers : 0" from the start.
Exclusion_Wizard::Exclusion_Wizard(const DataFolder& folder, QObject* parent)
    : QObject(parent)
    , m_lists(folder)
    , m_availableModel(new NumberListModel(m_available, QStringLiteral("Avail_List"), this))
    , m_appliedModel(new NumberListModel(m_applied, QStringLiteral("Exclude_List"), this))
    , m_numberModel(new NumberListModel(m_numbers, QStringLiteral("Exclusion_Num_List"), this))
    , m_updateDialog(new Update_Ex_Num(*this, this))
    , m_openDialog(new Open_Export_Log(this)) {
    introText = ListsIntroText;
    Update_Exclusion_Num_Count();
}

void Exclusion_Wizard::setExclusionNumbersChanged(std::function<void()> refresh) {
    m_exclusionNumbersChanged = std::move(refresh);
}

int Exclusion_Wizard::Open_Exclusion_Wnd() {
    // Every step flag is reset so a window left in the middle of an edit opens again on the Lists
    // screen.
    addStep = 0;
    updateStep = 0;
    back_flag = false;
    update_app_ex = false;
    setNumbers({});
    showListsScreen();
    // The index files are a few names each: read at once, the window opens with them.
    LoadItems_Ex_Numbers();
    m_result = 0;
    // m_result is cleared before the modal run; end sets it when the window closes.
    return UiServices::instance().runModal(this);
}

void Exclusion_Wizard::LoadItems_Ex_Numbers() {
    // Both selections are cleared because their row numbers would point at other names in the
    // newly read lists.
    Prev_Index = -1;
    m_available = m_lists.availableLists();
    m_applied = m_lists.appliedLists();
    selectedAvailable.clear();
    selectedApplied.clear();
    m_availableModel->reload();
    m_appliedModel->reload();
    emit changed();
}

// ---- the first screen -------------------------------------------------------------------------

void Exclusion_Wizard::AddNew_Btn() {
    listName.clear();
    numberText.clear();
    filePath.clear();
    newListName.clear();
    // addStep 1 makes the next OnContinue check the name typed on the Name screen.
    introText = NameIntroText;
    screen = Screen::Name;
    finishVisible = false;
    addStep = 1;
    updateStep = 0;
    emit changed();
}

QString Exclusion_Wizard::selectedForUpdate(const QStringList& list, const QList<int>& selection,
                                            const QString& emptyText,
                                            const QString& noSelectionText) const {
    // The check is given the empty-list and no-selection texts; a refusal, or more than one row
    // (for example rows 0 and 2), gives an empty name, which the callers take as nothing to do.
    const QList<int> rows = RowSelection::normalized(selection, list.size());
    if (!RowSelection::check(list.size(), rows, emptyText, noSelectionText))
        return QString();
    if (rows.size() > 1) {
        Show_Alert(SelectOnlyOneText);
        return QString();
    }
    return list.at(rows.first());
}

void Exclusion_Wizard::Update_Btn() {
    const QString name =
        selectedForUpdate(m_available, selectedAvailable, AvailableEmptyText, SelectAvailableText);
    if (!name.isEmpty())
        startUpdate(name);
}

void Exclusion_Wizard::Update_By_Applied_List() {
    const QString name =
        selectedForUpdate(m_applied, selectedApplied, AppliedEmptyText, SelectAppliedText);
    if (!name.isEmpty())
        startUpdate(name);
}

void Exclusion_Wizard::startUpdate(const QString& name) {
    // A list that the index names but whose number file is missing opens with no numbers instead
    // of failing.
    if (!m_lists.ensureListFile(name)) {
        Show_Alert(FileAccessErrorText);
        return;
    }
    listName = name;
    addStep = 0;
    // updateStep 2 makes OnContinue load the list's numbers and move on to step 3.
    updateStep = 2;
    OnContinue();
}

QList<int> Exclusion_Wizard::availableSelection() const {
    const QList<int> rows = RowSelection::normalized(selectedAvailable, m_available.size());
    if (!RowSelection::check(m_available.size(), rows, AvailableEmptyText, SelectAvailableText))
        return {};
    return rows;
}

void Exclusion_Wizard::Delete_Btn() {
    const QList<int> rows = availableSelection();
    // With no usable selection, no question is asked.
    if (rows.isEmpty() || !Ask_Yes_No(DeleteQuestion))
        return;
    QStringList names;
    for (const int row : rows)
        names << m_available.at(row);
    // The files first: when they cannot be changed, the lists stay as the files have them.
    if (!m_lists.deleteLists(names)) {
        Show_Alert(FileAccessErrorText);
        return;
    }
    // Works from the last row to the first, so with rows in ascending order each removal leaves
    // the earlier indexes valid: rows 1 and 3 are taken as 3, then 1.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        const QString name = m_available.takeAt(*row);
        // The in-memory applied list drops the name the same way the files already have.
        const qsizetype applied = m_applied.lastIndexOf(name);
        if (applied >= 0)
            m_applied.removeAt(applied);
    }
    selectedAvailable.clear();
    selectedApplied.clear();
    m_availableModel->reload();
    m_appliedModel->reload();
    // The applied numbers may have lost a whole list, so the window's owner is told to read them
    // again.
    refreshExclusionNumbers();
    emit changed();
}

void Exclusion_Wizard::Add_List_Btn() {
    const QList<int> rows = availableSelection();
    if (rows.isEmpty())
        return;
    QStringList names;
    for (const int row : rows)
        names << m_available.at(row);
    // An empty text turns the all-in-use alert off; with nothing applied yet, no selected name can
    // already be in use.
    applyLists(names, m_applied.isEmpty() ? QString() : AlreadyInUseText);
}

void Exclusion_Wizard::Add_All_List_Btn() {
    if (m_available.isEmpty()) {
        Show_Alert(AvailableEmptyText);
        return;
    }
    applyLists(m_available, AllInUseText);
}

void Exclusion_Wizard::applyLists(const QStringList& names, const QString& allInUseText) {
    // When every name is already applied and a text is given, the alert shows and nothing changes;
    // otherwise only the missing names are added, after the existing ones and in the order given.
    const bool allApplied = std::all_of(names.begin(), names.end(), [this](const QString& name) {
        return m_applied.contains(name);
    });
    if (allApplied && !allInUseText.isEmpty()) {
        Show_Alert(allInUseText);
        return;
    }
    for (const QString& name : names) {
        if (!m_applied.contains(name))
            m_applied << name;
    }
    appliedChanged();
}

void Exclusion_Wizard::Remove_List_Btn() {
    // Rows are removed from last to first like Delete_Btn, and the selection then falls back to
    // the first row.
    const QList<int> rows = RowSelection::normalized(selectedApplied, m_applied.size());
    if (!RowSelection::check(m_applied.size(), rows, AppliedEmptyText, SelectAppliedText))
        return;
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        m_applied.removeAt(*row);
    selectedApplied = m_applied.isEmpty() ? QList<int>() : QList<int>{0};
    appliedChanged();
}

void Exclusion_Wizard::Remove_All_List_Btn() {
    if (m_applied.isEmpty()) {
        Show_Alert(AppliedEmptyText);
        return;
    }
    m_applied.clear();
    selectedApplied.clear();
    appliedChanged();
}

void Exclusion_Wizard::appliedChanged() {
    // The applied list is changed in memory only; saveApplied writes it and clears this flag.
    update_app_ex = true;
    m_appliedModel->reload();
    emit changed();
}

void Exclusion_Wizard::Save_Applied_Btn() {
    if (Ask_Yes_No(ContinueQuestion))
        saveApplied();
}

bool Exclusion_Wizard::saveApplied() {
    // On failure update_app_ex stays set, so Cancel asks about the unsaved list again.
    if (!m_lists.rewriteApplied(m_applied)) {
        Show_Alert(FileAccessErrorText);
        return false;
    }
    update_app_ex = false;
    refreshExclusionNumbers();
    emit changed();
    return true;
}

// ---- moving between the screens ---------------------------------------------------------------

QString Exclusion_Wizard::nameRefusal(const QString& name) const {
    // Checked in this order: empty, not a file name, the reserved index name, and a name already
    // available, compared with case.
    if (name.isEmpty())
        return EmptyNameText;
    if (!ExclusionLists::IsValidFileName(name))
        return InvalidNameText;
    if (name == ExclusionLists::IndexName)
        return ReservedNameText;
    if (m_available.contains(name))
        return NameExistsText;
    return QString();
}

void Exclusion_Wizard::OnContinue() {
    if (addStep == 1) {
        // The stored name is the trimmed one, so "  Staff " becomes the list "Staff".
        const QString name = Trim_Str(listName);
        const QString refusal = nameRefusal(name);
        if (!refusal.isEmpty()) {
            Show_Alert(refusal);
            return;
        }
        listName = name;
        setNumbers({});
        back_flag = false;
        addStep = 2;
        showNumbersScreen(name);
        return;
    }
    // Reached from startUpdate with updateStep 2.
    if (updateStep >= 1) {
        setNumbers(m_lists.listNumbers(listName));
        // Prev_Index holds how many numbers the list had when it was opened.
        Prev_Index = static_cast<int>(m_numbers.size());
        back_flag = false;
        updateStep = 3;
        showNumbersScreen(listName);
    }
}

void Exclusion_Wizard::Back_Btn() {
    // With unsaved numbers, Yes saves through Finish_Btn and No drops the unsaved edits.
    if (screen == Screen::Numbers && back_flag) {
        if (Ask_Yes_No(UnsavedNumbersQuestion)) {
            Finish_Btn();
            return;
        }
        back_flag = false;
    }
    // A new list goes back to the Name screen; listName still holds the name, so the field shows
    // it again.
    if (screen == Screen::Numbers && addStep == 2) {
        addStep = 1;
        introText = NameIntroText;
        screen = Screen::Name;
        finishVisible = false;
        emit changed();
        return;
    }
    // Any other case ends on the Lists screen with the edited numbers dropped.
    addStep = 0;
    updateStep = 0;
    setNumbers({});
    showListsScreen();
}

void Exclusion_Wizard::Finish_Btn() {
    if (m_numbers.isEmpty()) {
        Show_Alert(NumbersEmptyText);
        return;
    }
    // Only the numbers step of a new or an existing list saves.
    if (addStep != 2 && updateStep != 3)
        return;
    if (!Ask_Yes_No(ContinueQuestion))
        return;
    if (!saveNumbers()) {
        // The numbers stay on the screen, so nothing typed is lost; the user may try again.
        Show_Alert(FileAccessErrorText);
        return;
    }
    // A new list becomes available only once its files are written.
    if (addStep == 2) {
        m_available << listName;
        m_availableModel->reload();
    }
    back_flag = false;
    addStep = 0;
    updateStep = 0;
    setNumbers({});
    showListsScreen();
    // The saved list may be applied, so the window's owner reads the applied numbers again.
    refreshExclusionNumbers();
}

bool Exclusion_Wizard::saveNumbers() {
    // createList also appends the new name to the index; an existing list only has its number file
    // replaced.
    if (addStep == 2)
        return m_lists.createList(listName, m_numbers);
    return m_lists.writeNumbers(listName, m_numbers);
}

void Exclusion_Wizard::Cancel_Btn() {
    if (screen == Screen::Numbers && back_flag) {
        if (Ask_Yes_No(UnsavedNumbersQuestion)) {
            Finish_Btn();
            // Finish refused or failed: the window stays with the numbers.
            if (back_flag)
                return;
        }
    }
    // Asks only when the applied list has unsaved changes; a save that fails keeps the window
    // open, and No drops the changes.
    if (update_app_ex && Ask_Yes_No(UnsavedAppliedQuestion) && !saveApplied())
        return;
    back_flag = false;
    update_app_ex = false;
    addStep = 0;
    updateStep = 0;
    setNumbers({});
    showListsScreen();
    // The window ends with 0 however it was cancelled.
    end(0);
}

void Exclusion_Wizard::showListsScreen() {
    screen = Screen::Lists;
    introText = ListsIntroText;
    finishVisible = false;
    // Every text field is cleared, so the next screen starts empty.
    listName.clear();
    newListName.clear();
    currentListName.clear();
    numberText.clear();
    filePath.clear();
    emit changed();
}

void Exclusion_Wizard::showNumbersScreen(const QString& name) {
    screen = Screen::Numbers;
    currentListName = name;
    newListName.clear();
    numberText.clear();
    filePath.clear();
    finishVisible = true;
    // The counter grows with each request, so a new value marks a new focus request even when the
    // rest of the state is unchanged.
    ++numberFieldFocusRequests;
    emit changed();
}

// ---- the number-editing screen ----------------------------------------------------------------

Exclusion_Wizard::Acceptance Exclusion_Wizard::checkNumber(const QString& raw, bool fromFile,
                                                           QString* cleaned, int ownRow) const {
    QString text = raw;
    // Numbers read from a file first lose backslashes and braces, so "\{12345}" is checked as
    // "12345".
    if (fromFile)
        text.removeIf([](QChar c) { return c == u'\\' || c == u'{' || c == u'}'; });
    const QString number = NumberAdmission::Clean_Admissible_Number(text);
    if (number.isEmpty())
        return Acceptance::Invalid;
    // The number already at ownRow does not count as a duplicate, so editing a row without
    // changing its number passes.
    const bool ownNumber =
        ownRow >= 0 && ownRow < m_numbers.size() && m_numbers.at(ownRow) == number;
    if (!ownNumber && Skip_Duplicate_Number(number))
        return Acceptance::Duplicate;
    // cleaned is written only for an accepted number.
    if (cleaned)
        *cleaned = number;
    return Acceptance::Accepted;
}

bool Exclusion_Wizard::chk_and_insert_validation(const QString& raw) {
    QString number;
    // Refused numbers are skipped silently; the caller calls numbersChanged once for the whole
    // batch.
    if (checkNumber(raw, true, &number) != Acceptance::Accepted)
        return false;
    appendNumber(number);
    return true;
}

bool Exclusion_Wizard::Skip_Duplicate_Number(const QString& number) const {
    // Duplicates are judged on the cleaned number, through the counts, not by searching m_numbers.
    return m_numberCounts.contains(number);
}

void Exclusion_Wizard::Add_Number_Btn() {
    QString number;
    switch (checkNumber(numberText, false, &number)) {
    case Acceptance::Duplicate:
        Show_Alert(NumberExistsText);
        break;
    case Acceptance::Invalid:
        Show_Alert(InvalidNumberText);
        break;
    case Acceptance::Accepted:
        appendNumber(number);
        numbersChanged();
        numberText.clear();
        break;
    }
    // The focus request is raised for every outcome, so the field regains focus after an alert
    // too.
    ++numberFieldFocusRequests;
    emit changed();
}

void Exclusion_Wizard::appendNumber(const QString& number) {
    m_numbers << number;
    // The count is kept in step with the list; back_flag marks the numbers unsaved.
    ++m_numberCounts[number];
    back_flag = true;
}

void Exclusion_Wizard::replaceNumber(int row, const QString& number) {
    // A row out of range is ignored.
    if (row < 0 || row >= m_numbers.size())
        return;
    const auto old = m_numberCounts.find(m_numbers.at(row));
    // The old number's count goes down, and at zero its entry is removed so it no longer counts as
    // a duplicate: with "A" once, replacing it by "B" turns the counts from A:1 into B:1.
    if (old != m_numberCounts.end() && --old.value() <= 0)
        m_numberCounts.erase(old);
    m_numbers[row] = number;
    ++m_numberCounts[number];
    back_flag = true;
    numbersChanged();
}

void Exclusion_Wizard::setNumbers(const QStringList& numbers) {
    m_numbers = numbers;
    // The counts are rebuilt from scratch. back_flag is not set, because numbers read from the
    // file or cleared are not unsaved edits.
    m_numberCounts.clear();
    for (const QString& number : m_numbers)
        ++m_numberCounts[number];
    selectedNumbers.clear();
    numbersChanged();
}

void Exclusion_Wizard::numbersChanged() {
    m_numberModel->reload();
    Update_Exclusion_Num_Count();
}

void Exclusion_Wizard::Update_Exclusion_Num_Count() {
    // Three numbers give "Total Numbers : 3".
    totalNumbers = CountFormat.arg(m_numbers.size());
    emit changed();
}

void Exclusion_Wizard::Browse_Btn() {
    const QString chosen = UiServices::instance().chooseOpenFile(NumberFileTypes);
    if (!chosen.isEmpty())
        setFilePath(chosen);
}

void Exclusion_Wizard::Load_File_Btn() {
    // A file load already running makes the button do nothing until finishFileLoad clears the
    // flag.
    if (loadingFile)
        return;
    const QFileInfo file(filePath);
    if (filePath.isEmpty() || !file.isFile()) {
        Show_Alert(InvalidFileText);
        return;
    }
    // The count before loading, which reportNothingLoaded compares with the count after.
    prev_list_item = static_cast<int>(m_numbers.size());
    // The suffix is lowered, so "LIST.XLSX" also goes to the column import.
    if (file.suffix().toLower() == SpreadsheetExtension) {
        if (!m_spreadsheetImport) {
            Log_Exception(QStringLiteral("%1: no column import to read it").arg(filePath));
            Show_Alert(InvalidFileText);
            return;
        }
        // The column import is handed this wizard, which takes its numbers through importStarted,
        // Insert_Values and importFinished.
        m_spreadsheetImport->Open_excel_Wnd(filePath, Import_Excel::ExclusionMode, *this);
        return;
    }
    loadNumberFile(filePath);
}

void Exclusion_Wizard::importStarted() {
    // The count is taken again when the import starts.
    prev_list_item = static_cast<int>(m_numbers.size());
}

void Exclusion_Wizard::Insert_Values(const QStringList& values) {
    for (const QString& value : values)
        chk_and_insert_validation(value);
    numbersChanged();
}

// The imported count is not used; reportNothingLoaded judges by how the list grew.
void Exclusion_Wizard::importFinished(qsizetype) {
    numbersChanged();
    reportNothingLoaded();
}

void Exclusion_Wizard::loadNumberFile(const QString& path) {
    // The wait display and the flag stay until finishFileLoad runs on the UI thread.
    loadingFile = true;
    UiServices::instance().showWait(this);
    emit changed();
    const QPointer<Exclusion_Wizard> self(this);
    // The file is read on a detached thread. Each batch of numbers is run on the UI thread and
    // waited for, so m_numbers is only ever touched there, and the lambda's references to numbers
    // and goOn stay valid for the whole wait.
    std::thread([self, path] {
        const auto outcome =
            NumberFileLoader::Load_Num_Func(path, [&](const QStringList& numbers, int) {
                // goOn stays false when the wizard is gone, and that false is what the callback
                // returns to the loader.
                bool goOn = false;
                UiThread::postAndWait([&] {
                    if (!self)
                        return;
                    for (const QString& number : numbers)
                        self->chk_and_insert_validation(number);
                    self->numbersChanged();
                    goOn = true;
                });
                return goOn;
            });
        // The outcome is posted back to the UI thread and is dropped if the wizard no longer
        // exists.
        UiThread::post([self, outcome] {
            if (self)
                self->finishFileLoad(outcome);
        });
    }).detach();
}

void Exclusion_Wizard::finishFileLoad(NumberFileLoader::Outcome outcome) {
    loadingFile = false;
    UiServices::instance().hideWait(this);
    numbersChanged();
    // Unreadable gives the invalid-file alert and NoText the nothing-loaded alert; any other
    // outcome alerts only when no number was added.
    if (outcome == NumberFileLoader::Outcome::Unreadable)
        Show_Alert(InvalidFileText);
    else if (outcome == NumberFileLoader::Outcome::NoText)
        Show_Alert(NothingLoadedText);
    else
        reportNothingLoaded();
    emit changed();
}

void Exclusion_Wizard::reportNothingLoaded() {
    // With 10 numbers before and a file holding only duplicates, the count stays at 10 and the
    // alert shows; it also shows when the list is still empty.
    if (m_numbers.isEmpty() || m_numbers.size() == prev_list_item)
        Show_Alert(NothingLoadedText);
}

bool Exclusion_Wizard::numberSelectionReady(bool onlyOne) const {
    const QList<int> rows = RowSelection::normalized(selectedNumbers, m_numbers.size());
    if (!RowSelection::check(m_numbers.size(), rows, NumbersEmptyText, SelectNumberText))
        return false;
    if (onlyOne && rows.size() > 1) {
        Show_Alert(SelectOnlyOneText);
        return false;
    }
    return true;
}

void Exclusion_Wizard::Update_Number_Btn() {
    if (!numberSelectionReady(true))
        return;
    // The check above leaves exactly one row here.
    const int row = RowSelection::normalized(selectedNumbers, m_numbers.size()).first();
    // A row holding an empty entry is not opened.
    if (m_numbers.at(row).isEmpty())
        return;
    m_updateDialog->fillFrom(row, m_numbers.at(row));
    UiServices::instance().runModal(m_updateDialog);
    emit changed();
}

void Exclusion_Wizard::Remove_Number_Btn() {
    if (!numberSelectionReady(false))
        return;
    const QList<int> rows = RowSelection::normalized(selectedNumbers, m_numbers.size());
    // Removes from the last row to the first, lowering each number's count and dropping the count
    // at zero, like replaceNumber.
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        const auto count = m_numberCounts.find(m_numbers.at(*row));
        if (count != m_numberCounts.end() && --count.value() <= 0)
            m_numberCounts.erase(count);
        m_numbers.removeAt(*row);
    }
    // The selection falls back to the first row, and the removal counts as an unsaved edit.
    selectedNumbers = m_numbers.isEmpty() ? QList<int>() : QList<int>{0};
    back_flag = true;
    numbersChanged();
}

void Exclusion_Wizard::Export_Number_Btn() {
    if (m_numbers.isEmpty()) {
        Show_Alert(NumbersEmptyText);
        return;
    }
    const QString chosen = UiServices::instance().chooseSaveFile(
        {SpreadsheetExtension, TextExtension}, currentListName + QStringLiteral(".txt"));
    if (chosen.isEmpty())
        return;
    const QString path = ExclusionNumberExport::exportPath(chosen);
    // The job writes a copy of the numbers taken at the click.
    const QStringList numbers = m_numbers;
    ExportJob::run(this, *m_openDialog, path, [&](const SpreadsheetWriter::Progress& progress) {
        return ExclusionNumberExport::write(path, numbers, progress);
    });
}

void Exclusion_Wizard::Update_ex_list_Name_Btn() {
    const QString name = Trim_Str(newListName);
    QString refusal = nameRefusal(name);
    // Renaming to the name the list has now is refused as existing; a new list is not yet in
    // m_available, so nameRefusal alone would pass it.
    if (refusal.isEmpty() && name == listName)
        refusal = NameExistsText;
    if (!refusal.isEmpty()) {
        Show_Alert(refusal);
        return;
    }
    // A new list has no files yet, so only the name changes; Finish_Btn creates it under the new
    // name.
    if (addStep == 2) {
        if (!Ask_Yes_No(RenameQuestion))
            return;
    } else if (updateStep == 3) {
        if (!Ask_Yes_No(ContinueQuestion))
            return;
        // The files are renamed first; on failure the in-memory lists keep the old name, as the
        // files do.
        if (!m_lists.renameList(listName, name)) {
            Show_Alert(FileAccessErrorText);
            return;
        }
        // Both in-memory lists take the new name, matching what renameList wrote to the index
        // files.
        for (QStringList* names : {&m_available, &m_applied}) {
            for (QString& entry : *names) {
                if (entry == listName)
                    entry = name;
            }
        }
        m_availableModel->reload();
        m_appliedModel->reload();
    } else {
        return;
    }
    listName = name;
    currentListName = name;
    newListName.clear();
    emit changed();
}

// ---- fields and selections --------------------------------------------------------------------

void Exclusion_Wizard::setNumberText(const QString& text) {
    // The text is cut to MaxNumberLength characters.
    numberText = Left_Str(text, MaxNumberLength);
    emit changed();
}

void Exclusion_Wizard::setListNameText(const QString& text) {
    // Names are cut to the 50 characters a list name may have.
    listName = Left_Str(text, ExclusionLists::MaxNameLength);
    emit changed();
}

void Exclusion_Wizard::setNewNameText(const QString& text) {
    newListName = Left_Str(text, ExclusionLists::MaxNameLength);
    emit changed();
}

void Exclusion_Wizard::setFilePath(const QString& path) {
    filePath = path;
    emit changed();
}

void Exclusion_Wizard::setSelectedAvailable(const QList<int>& rows) {
    // The selection setters emit nothing; the buttons read the selections when they are pressed.
    selectedAvailable = rows;
}

void Exclusion_Wizard::setSelectedApplied(const QList<int>& rows) {
    selectedApplied = rows;
}

void Exclusion_Wizard::setSelectedNumbers(const QList<int>& rows) {
    selectedNumbers = rows;
}

void Exclusion_Wizard::refreshExclusionNumbers() {
    // The callback is optional; with none set, nothing is told.
    if (m_exclusionNumbersChanged)
        m_exclusionNumbersChanged();
}

void Exclusion_Wizard::end(int code) {
    // The code is kept for Open_Exclusion_Wnd's caller before finished ends the modal run.
    m_result = code;
    emit finished(code);
}
