/*
 * Runs the spreadsheet wizard as a three-step controller: OKPressed moves step from 0 to 1 and,
 * for personalised messages only, on to 2 before importing, while BackPressed walks the same steps
 * back and closes the wizard from step 0. The public fields are the state the view draws, and each
 * action changes them and then emits changed(). sheetChosen fills ListData with one row per
 * column, Create_Final_SMS_COL_List builds DynSMSListData from it, and insertPlaceholder copies
 * that list's placeholders into the template. Insert_file_Func reads the sheet, hands batches of
 * entries to the receiver that runWizard stores for the length of the modal run, and then ends the
 * run with code 1.
 */
#include "spreadsheets/Excel_Dynamic_Msg.h"

#include "common/DiagnosticLog.h"
#include "common/StringHelpers.h"
#include "common/UiServices.h"
#include "spreadsheets/ColumnListModel.h"
#include "spreadsheets/Excel_SMS_Example.h"
#include "spreadsheets/Import_Excel.h"
#include "spreadsheets/MessageImportReceiver.h"
#include "spreadsheets/PlaceholderListModel.h"

#include <algorithm>

namespace {

// The file types offered by the open dialog; both letter cases of the extension are listed.
const QStringList WorkbookTypes = {QStringLiteral("xlsx"), QStringLiteral("XLSX")};
// Filled with the path, the sheet's row count and MaxRows, and written only when a sheet holds
// more than MaxRows rows.
const QString RowsLeftOutLog =
    QStringLiteral("spreadsheet wizard: %1 has %2 rows; rows after row %3 are not imported");

} // namespace

const QString Excel_Dynamic_Msg::ExcelSheetLabel =
    QStringLiteral("Please select the sheet containing phone numbers and messages :");
const QString Excel_Dynamic_Msg::DynamicSheetLabel = QStringLiteral(
    "Select the sheet containing phone numbers and data to create dynamic messages :");
const QString Excel_Dynamic_Msg::ExcelInfoText = QStringLiteral(
    "Browse the location of Excel file to import contact numbers and their respective SMS "
    "texts.\n\nNote:\n1. Maximum of 50,000 records in a single sheet are supported at a "
    "time.\n2. Each message may be of maximum 1600 characters.");
const QString Excel_Dynamic_Msg::DynamicInfoText = QStringLiteral(
    "Browse the location of Excel file which you want to create dynamic and personalized "
    "message for each contact by using data of its various columns.\n\nNote:\n1. Maximum of 10 "
    "Column in a single sheet are supported at a time.\n2. Maximum of 50,000 records in a "
    "single sheet are supported at a time.\n3. Each message may be of maximum 1600 characters.");
const QString Excel_Dynamic_Msg::NoPathText = QStringLiteral("Please select a valid file path.");
const QString Excel_Dynamic_Msg::NoSheetText =
    QStringLiteral("Please select a valid excel file there is no sheet.");
const QString Excel_Dynamic_Msg::SelectSheetText = QStringLiteral("Please select a sheet.");
const QString Excel_Dynamic_Msg::NoColumnChoiceText =
    QStringLiteral("Please select a valid sheet there is no column.");
const QString Excel_Dynamic_Msg::NoNumberColumnText =
    QStringLiteral("Please select a column for Mobile number.");
const QString Excel_Dynamic_Msg::NoMessageColumnText =
    QStringLiteral("Please select a column for Message.");
const QString Excel_Dynamic_Msg::NoTemplateText = QStringLiteral("Please enter some text message.");
const QString Excel_Dynamic_Msg::EmptyPlaceholderListText = QStringLiteral("Column list is empty.");
const QString Excel_Dynamic_Msg::NoPlaceholderSelectedText =
    QStringLiteral("Please select at least one record from the column list to continue.");
const QString Excel_Dynamic_Msg::OnePlaceholderToContinueText =
    QStringLiteral("Please select only one record to continue.");
const QString Excel_Dynamic_Msg::OnePlaceholderToUpdateText =
    QStringLiteral("Please select only one record to update.");
const QString Excel_Dynamic_Msg::ContinueTitle = QStringLiteral("Continue");
const QString Excel_Dynamic_Msg::NextTitle = QStringLiteral("Next");
const QString Excel_Dynamic_Msg::FinishTitle = QStringLiteral("Finish");
const QString Excel_Dynamic_Msg::BackTitle = QStringLiteral("Back");
const QString Excel_Dynamic_Msg::CloseTitle = QStringLiteral("Close");

// Both owned objects take this controller as their QObject parent. Reset_Form runs once here so
// the first screen's titles and visibility are set before any run.
Excel_Dynamic_Msg::Excel_Dynamic_Msg(QObject* parent)
    : SheetImportWindow(parent)
    , m_placeholderModel(new PlaceholderListModel(*this))
    , m_example(new Excel_SMS_Example(this)) {
    Reset_Form();
}

Excel_Dynamic_Msg::~Excel_Dynamic_Msg() = default;

// m_receiver is set only for the length of the modal run, so an import can only happen from inside
// it. The row counts are zeroed first, so rowsInSheet and rowsUsed read 0 after a run that
// imported nothing.
int Excel_Dynamic_Msg::runWizard(MessageImportReceiver& receiver) {
    m_receiver = &receiver;
    m_result = 0;
    m_readError.clear();
    m_rowsInSheet = 0;
    m_rowsUsed = 0;
    Reset_Form();
    const int code = UiServices::instance().runModal(this);
    m_receiver = nullptr;
    // Closing the workbook after each run means every run starts from an unloaded workbook.
    m_workbook.close();
    return code;
}

// EXEL_OR_DYN_SMS and the two radio flags are kept in step here and in Radio_Dyn_SMS_Pressed.
// Reset_Form calls this, so every reset returns to numbers with messages.
void Excel_Dynamic_Msg::Radio_Exl_SMS_Pressed() {
    EXEL_OR_DYN_SMS = 0;
    Radio_Excel_SMS = true;
    Radio_Dyn_Pers_SMS = false;
    emit changed();
}

void Excel_Dynamic_Msg::Radio_Dyn_SMS_Pressed() {
    EXEL_OR_DYN_SMS = 1;
    Radio_Excel_SMS = false;
    Radio_Dyn_Pers_SMS = true;
    emit changed();
}

// On the first screen no check runs; only the titles and labels are set for the chosen mode.
// Numbers with messages shows Finish, because its sheet screen is its last one, while personalised
// messages shows Next.
void Excel_Dynamic_Msg::OKPressed() {
    if (step == 0) {
        okTitle = EXEL_OR_DYN_SMS == 0 ? FinishTitle : NextTitle;
        backTitle = BackTitle;
        Other_SMS_Info_label = EXEL_OR_DYN_SMS == 0 ? ExcelInfoText : DynamicInfoText;
        sheet_label = EXEL_OR_DYN_SMS == 0 ? ExcelSheetLabel : DynamicSheetLabel;
        firstScreenVisible = false;
        secondScreenVisible = true;
        cancelVisible = true;
        step = 1;
        emit changed();
        return;
    }
    // Runs on every later forward step, the template page included, before the wizard moves on or
    // imports.
    if (!checkChoices())
        return;
    // Personalised messages go on to the template page, and its placeholder list is rebuilt from
    // the current sheet's columns each time the page is entered.
    if (step == 1 && EXEL_OR_DYN_SMS == 1) {
        okTitle = FinishTitle;
        secondScreenVisible = false;
        sheetControlsVisible = false;
        templatePageVisible = true;
        cancelVisible = true;
        step = 2;
        Create_Final_SMS_COL_List();
        emit changed();
        return;
    }
    // A template of only spaces or line breaks counts as empty here, although the untrimmed text
    // is what choice() passes on.
    if (step == 2 && Trim_Str(_messageEdit).isEmpty()) {
        Show_Alert(NoTemplateText);
        // The view watches this counter and moves the focus to the template editor whenever it
        // grows.
        ++templateFocusRequests;
        emit changed();
        return;
    }
    Insert_file_Func();
}

// Runs the checks in order and shows only the first one that fails. For example, with a workbook
// loaded but no sheet picked, selectedSheet is -1 and SelectSheetText is shown whatever the
// columns hold. A sheet whose entry in sheetItems is empty counts as not picked. The column checks
// for personalised messages reuse the texts of Import_Excel.
bool Excel_Dynamic_Msg::checkChoices() {
    QString problem;
    if (file_path.isEmpty())
        problem = NoPathText;
    else if (sheetItems.isEmpty())
        problem = NoSheetText;
    else if (selectedSheet < 0 || sheetItems.at(selectedSheet).isEmpty())
        problem = SelectSheetText;
    else if (EXEL_OR_DYN_SMS == 0 && columnTitles.isEmpty())
        problem = NoColumnChoiceText;
    else if (EXEL_OR_DYN_SMS == 0 && number_col < 0)
        problem = NoNumberColumnText;
    else if (EXEL_OR_DYN_SMS == 0 && msg_col < 0)
        problem = NoMessageColumnText;
    else if (EXEL_OR_DYN_SMS == 1 && ListData.isEmpty())
        problem = Import_Excel::NoColumnText;
    else if (EXEL_OR_DYN_SMS == 1 && !Check_For_One_Extension_Selection())
        problem = Import_Excel::NoColumnSelectedText;
    if (problem.isEmpty())
        return true;
    Show_Alert(problem);
    return false;
}

// Step 0 closes the wizard with code 0. Step 2 returns to the sheet screen and shows again the
// sheet controls that the template page had hidden.
void Excel_Dynamic_Msg::BackPressed() {
    if (step == 0) {
        close_form();
        return;
    }
    if (step == 2) {
        okTitle = NextTitle;
        showSecondScreen();
        templatePageVisible = false;
        step = 1;
        emit changed();
        return;
    }
    // Back to the choice of the two: the workbook is to be chosen again.
    okTitle = ContinueTitle;
    backTitle = CloseTitle;
    // With the path empty, the next forward step past the first screen stops at NoPathText until a
    // workbook is chosen again.
    file_path.clear();
    cancelVisible = false;
    firstScreenVisible = true;
    secondScreenVisible = false;
    sheetControlsVisible = false;
    step = 0;
    emit changed();
}

void Excel_Dynamic_Msg::showSecondScreen() {
    secondScreenVisible = true;
    sheetControlsVisible = true;
}

// Resets the form and ends the run with code 0.
void Excel_Dynamic_Msg::CancelPressed() {
    close_form();
}

// An empty path from the dialog leaves the current workbook and all choices untouched.
void Excel_Dynamic_Msg::BrowsePressed() {
    const QString path = UiServices::instance().chooseOpenFile(WorkbookTypes);
    if (!path.isEmpty())
        fileChosen(path);
}

// Every choice tied to the previous workbook is dropped before loading, and changed() goes out
// first so the view shows the emptied screen while the workbook loads. The placeholder list itself
// is kept, so the selection goes back to its first row only when that list is not empty.
void Excel_Dynamic_Msg::fileChosen(const QString& path) {
    file_path = path;
    sheet_label = EXEL_OR_DYN_SMS == 0 ? ExcelSheetLabel : DynamicSheetLabel;
    sheetControlsVisible = true;
    ListData.clear();
    m_columnModel->reload();
    _select_unselect_Chk = false;
    sheetItems.clear();
    selectedSheet = -1;
    columnTitles.clear();
    number_col = -1;
    msg_col = -1;
    placeholderSelection = DynSMSListData.isEmpty() ? QList<int>() : QList<int>{0};
    // Going through setTemplateText also leaves the selection inside the now empty template, at
    // start 0 and length 0.
    setTemplateText(QString());
    excel_content.clear();
    m_readError.clear();
    emit changed();
    // A failed load is reported only after the cleared state has been shown.
    if (!Load_file_Func(path))
        readFailed();
}

// An index outside sheetItems is ignored. When the titles cannot be read, the column list comes
// out empty and readFailed reports the failure after the view has been updated.
void Excel_Dynamic_Msg::sheetChosen(int index) {
    if (index < 0 || index >= sheetItems.size())
        return;
    selectedSheet = index;
    const std::optional<QStringList> titles = m_workbook.titles(index);
    excel_content = titles.value_or(QStringList());
    // Every column keeps its position in both choices and in the column list, blank titles
    // included, so that a choice's position is the column's.
    columnTitles.clear();
    ListData.clear();
    for (const QString& title : excel_content) {
        // The position passed is ListData.size() before the append, so the n-th title gets
        // position n - 1 and starts unticked.
        ListData.append(ColumnRow::titled(title, ListData.size(), false));
        columnTitles << ListData.last().Extension;
    }
    // The number and message choices pointed at the previous sheet's columns, so both go back to
    // none.
    number_col = -1;
    msg_col = -1;
    _select_unselect_Chk = false;
    m_columnModel->reload();
    emit changed();
    if (!titles)
        readFailed();
}

// An index outside columnTitles becomes -1, which checkChoices reports as no number column;
// messageColumnChosen does the same for the message column.
void Excel_Dynamic_Msg::numberColumnChosen(int index) {
    number_col = index >= 0 && index < columnTitles.size() ? index : -1;
    emit changed();
}

void Excel_Dynamic_Msg::messageColumnChosen(int index) {
    msg_col = index >= 0 && index < columnTitles.size() ? index : -1;
    emit changed();
}

void Excel_Dynamic_Msg::selectUnselectToggled(bool on) {
    if (on)
        Select_ALL_Pressed();
    else
        Clear_All_Pressed();
}

// The box over the column list follows ColumnRow::allTicked of ListData.
void Excel_Dynamic_Msg::columnTicksChanged() {
    _select_unselect_Chk = ColumnRow::allTicked(ListData);
}

void Excel_Dynamic_Msg::Create_Final_SMS_COL_List() {
    // One row per column of the first ten, at the column's own number, so that "<COL-3>" is
    // always the third column whatever the titles before it hold.
    DynSMSListData.clear();
    // A sheet of 14 columns gives 10 rows here, and one of 3 columns gives 3. ListData.at(k - 1)
    // relies on sheetChosen having built one ListData row for each entry of excel_content.
    const int count =
        int(std::min<qsizetype>(excel_content.size(), DynamicMessage::MaxPlaceholders));
    for (int k = 1; k <= count; ++k) {
        DynSMSListData.append(
            {QString::number(k), ListData.at(k - 1).Extension, DynamicMessage::placeholder(k)});
    }
    // The first row is preselected so Use_ColPressed has a row to insert without a click first.
    // The model is reloaded because it only learns the row count on reload.
    placeholderSelection = DynSMSListData.isEmpty() ? QList<int>() : QList<int>{0};
    m_placeholderModel->reload();
}

// Serves both the placeholder list model and insertPlaceholder. A row outside the list, or any
// other key, gives an empty string.
QString Excel_Dynamic_Msg::Get_Item_Text(int row, const QString& key) const {
    if (row < 0 || row >= DynSMSListData.size())
        return QString();
    const PlaceholderRow& item = DynSMSListData.at(row);
    if (key == QLatin1String("Number"))
        return item.Number;
    if (key == QLatin1String("Message"))
        return item.Message;
    if (key == QLatin1String("Date"))
        return item.Date;
    return QString();
}

// Out-of-range rows and repeats are dropped and the rest are sorted; with 10 rows, {4, 1, 4, 12}
// becomes {1, 4}.
void Excel_Dynamic_Msg::setPlaceholderSelection(const QList<int>& rows) {
    placeholderSelection.clear();
    for (int row : rows) {
        if (row >= 0 && row < DynSMSListData.size() && !placeholderSelection.contains(row))
            placeholderSelection << row;
    }
    std::sort(placeholderSelection.begin(), placeholderSelection.end());
}

void Excel_Dynamic_Msg::Use_ColPressed() {
    insertPlaceholder(OnePlaceholderToContinueText);
}

// A double click with nothing selected selects the clicked row first. When a selection already
// exists, that selection decides, not the clicked row.
void Excel_Dynamic_Msg::doubleClickInTable(int row) {
    if (row >= 0 && row < DynSMSListData.size() && placeholderSelection.isEmpty())
        placeholderSelection = {row};
    insertPlaceholder(OnePlaceholderToUpdateText);
}

// Puts the selected row's placeholder text, trimmed, in place of the template's selected text and
// leaves the caret after it. For the template "Dear X," with start 5 and length 1, the result is
// "Dear <COL-2>," and the selection becomes start 12, length 0.
void Excel_Dynamic_Msg::insertPlaceholder(const QString& tooManyText) {
    if (DynSMSListData.isEmpty()) {
        Show_Alert(EmptyPlaceholderListText);
        return;
    }
    // An empty selection moves the focus to the placeholder list through its counter; more than
    // one selected row is refused with the text the caller passed.
    if (placeholderSelection.isEmpty()) {
        Show_Alert(NoPlaceholderSelectedText);
        ++placeholderFocusRequests;
        emit changed();
        return;
    }
    if (placeholderSelection.size() > 1) {
        Show_Alert(tooManyText);
        return;
    }
    const QString text = Trim_Str(Get_Item_Text(placeholderSelection.first(), "Date"));
    // Both clamps keep replace inside the text even when the stored selection came from older
    // text.
    const qsizetype start = std::clamp<qsizetype>(templateSelectionStart, 0, _messageEdit.size());
    const qsizetype length =
        std::clamp<qsizetype>(templateSelectionLength, 0, _messageEdit.size() - start);
    _messageEdit.replace(start, length, text);
    templateSelectionStart = start + text.size();
    templateSelectionLength = 0;
    ++templateFocusRequests;
    emit changed();
}

// An unchanged text keeps its selection. A new text has the selection cut to fit: start 8 and
// length 4 on a 10-character text become start 8 and length 2.
void Excel_Dynamic_Msg::setTemplateText(const QString& text) {
    if (text == _messageEdit)
        return;
    _messageEdit = text;
    templateSelectionStart = std::min(templateSelectionStart, _messageEdit.size());
    templateSelectionLength =
        std::min(templateSelectionLength, _messageEdit.size() - templateSelectionStart);
}

// Clamped into the text, so (-3, 50) on a 10-character template becomes (0, 10).
void Excel_Dynamic_Msg::setTemplateSelection(qsizetype start, qsizetype length) {
    templateSelectionStart = std::clamp<qsizetype>(start, 0, _messageEdit.size());
    templateSelectionLength =
        std::clamp<qsizetype>(length, 0, _messageEdit.size() - templateSelectionStart);
}

// The example window's result code is not used.
void Excel_Dynamic_Msg::ExamplePressed() {
    UiServices::instance().runModal(m_example);
}

// The fields of both modes are filled whatever the mode, and personalised says which of them
// apply.
DynamicMessage::Choice Excel_Dynamic_Msg::choice() const {
    DynamicMessage::Choice chosen;
    chosen.personalised = EXEL_OR_DYN_SMS == 1;
    chosen.numberColumn = number_col;
    chosen.messageColumn = msg_col;
    chosen.numberColumns = ColumnRow::ticked(ListData);
    // The template as typed: leading and trailing spaces and line breaks are the user's.
    chosen.templateText = _messageEdit;
    return chosen;
}

void Excel_Dynamic_Msg::Insert_file_Func() {
    const DynamicMessage::Choice chosen = choice();
    std::optional<SheetTable> table = readRows();
    // When the sheet cannot be read, the form is reset and the run ends without the receiver being
    // called.
    if (!table) {
        Reset_Form();
        end(1);
        return;
    }
    m_rowsInSheet = table->rows.size();
    // At most MaxRows rows, the title row counted among them: a sheet of 50,001 rows loses its
    // last row like any longer sheet loses the rows after row 50,000.
    m_rowsUsed = std::min(m_rowsInSheet, MaxRows);
    // Only a sheet longer than MaxRows is logged. For example, a sheet of 60,000 rows logs 60,000
    // and 50,000, and only rows 0 to 49,999 are used.
    if (m_rowsInSheet > MaxRows)
        DiagnosticLog::instance().write(
            RowsLeftOutLog.arg(file_path).arg(m_rowsInSheet).arg(MaxRows));
    // m_receiver is set by runWizard, so this only runs inside its modal run.
    MessageImportReceiver& receiver = *m_receiver;
    receiver.importStarted();
    // handOut splits rows [0, m_rowsUsed) into ranges. For each range, the entries are built from
    // the table and a closure that delivers them is returned. That closure holds the entries by
    // value and the receiver by reference, so it still works after this lambda has returned.
    handOut(table, 0, m_rowsUsed, [&](qsizetype from, qsizetype to) {
        const RecipientList entries = DynamicMessage::entriesOf(*table, chosen, from, to);
        return [&receiver, entries] { receiver.Insert_Entries(entries); };
    });
    // Reports the rows used, the title row counted, not the rows in the sheet.
    receiver.importFinished(m_rowsUsed);
    Reset_Form();
    end(1);
}

// Returns to the first screen in numbers-with-messages mode with every choice cleared. The
// placeholder list and the titles read last are kept; close_form clears the titles as well.
void Excel_Dynamic_Msg::Reset_Form() {
    step = 0;
    Radio_Exl_SMS_Pressed();
    cancelVisible = false;
    backTitle = CloseTitle;
    okTitle = ContinueTitle;
    file_path.clear();
    sheetItems.clear();
    selectedSheet = -1;
    columnTitles.clear();
    number_col = -1;
    msg_col = -1;
    _messageEdit.clear();
    templateSelectionStart = 0;
    templateSelectionLength = 0;
    ListData.clear();
    _select_unselect_Chk = false;
    m_columnModel->reload();
    placeholderSelection = DynSMSListData.isEmpty() ? QList<int>() : QList<int>{0};
    Other_SMS_Info_label.clear();
    sheet_label.clear();
    firstScreenVisible = true;
    secondScreenVisible = false;
    sheetControlsVisible = false;
    templatePageVisible = false;
    importProgress = -1;
    emit changed();
}

// Unlike Reset_Form alone, this also forgets the titles read last, then ends the run with code 0.
void Excel_Dynamic_Msg::close_form() {
    Reset_Form();
    excel_content.clear();
    end(0);
}
