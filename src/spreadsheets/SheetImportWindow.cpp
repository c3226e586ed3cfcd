/*
 * Base controller for the spreadsheet import windows. It keeps the state the view reads (sheet
 * list, chosen sheet, progress, column ticks) and emits changed() after each change. An import
 * runs in two halves through m_workbook: readRows() reads the whole sheet, shown as progress 0 to
 * 50. handOut() then delivers it in batches, shown as 50 to 100, and resets progress to -1.
 * Subclasses supply sheetChosen() and may keep their own state in step through
 * columnTicksChanged().
 */
#include "spreadsheets/SheetImportWindow.h"

#include "common/StringHelpers.h"
#include "spreadsheets/ColumnListModel.h"

const QString SheetImportWindow::CorruptedText =
    QStringLiteral("Either file is corrupted or selected file contains invalid characters.");

// The column model is parented to this window, so it is deleted with it. Clicks in its tick column
// come back through setColumnState().
SheetImportWindow::SheetImportWindow(QObject* parent)
    : QObject(parent)
    , m_workbook(*this)
    , m_columnModel(new ColumnListModel(
          ListData, [this](int row, bool state) { setColumnState(row, state); }, this)) {}

void SheetImportWindow::setColumnState(int row, bool state) {
    // A row outside the column list is ignored without any signal.
    if (row < 0 || row >= ListData.size())
        return;
    ListData[row].State = state;
    ticksChanged();
}

void SheetImportWindow::Select_ALL_Pressed() {
    ColumnRow::tickAll(ListData, true);
    ticksChanged();
}

void SheetImportWindow::Clear_All_Pressed() {
    ColumnRow::tickAll(ListData, false);
    ticksChanged();
}

bool SheetImportWindow::Check_For_One_Extension_Selection() const {
    return ColumnRow::anyTicked(ListData);
}

int SheetImportWindow::Get_Selection_State(int column) const {
    return ColumnRow::stateOf(ListData, column);
}

// The subclass hook runs first, so its own state is in step before the model refreshes and the
// view repaints.
void SheetImportWindow::ticksChanged() {
    columnTicksChanged();
    m_columnModel->ticksChanged();
    emit changed();
}

// The sheet list is published before sheetChosen(0), so the view already has it when the first
// sheet is read. A workbook with no worksheets still returns true, with nothing chosen.
bool SheetImportWindow::Load_file_Func(const QString& path) {
    if (!m_workbook.open(path))
        return false;
    sheetItems = m_workbook.sheetNames();
    emit changed();
    if (!sheetItems.isEmpty())
        sheetChosen(0);
    return true;
}

// On success the wait sheet stays up for handOut(); it is taken down here only when the read
// fails.
std::optional<SheetTable> SheetImportWindow::readRows() {
    setImportProgress(0);
    std::optional<SheetTable> table =
        m_workbook.rows(selectedSheet, [this](int percent) { setImportProgress(percent / 2); });
    if (!table) {
        setImportProgress(-1);
        m_workbook.hideWait();
        readFailed();
    }
    return table;
}

void SheetImportWindow::handOut(
    std::optional<SheetTable>& table, qsizetype firstRow, qsizetype lastRow,
    const std::function<std::function<void()>(qsizetype from, qsizetype to)>& batch) {
    // Each batch's delivery also moves the progress bar: a batch that brings the hand-over to 40%
    // shows 70.
    m_workbook.handOut(table, firstRow, lastRow, [&](qsizetype from, qsizetype to) {
        const std::function<void()> delivery = batch(from, to);
        return [this, delivery](int percent) {
            delivery();
            setImportProgress(50 + percent / 2);
        };
    });
    setImportProgress(-1);
}

void SheetImportWindow::readFailed() {
    m_readError = m_workbook.errorString();
    Show_Alert(CorruptedText);
}

// Repeated posts of the same percent emit nothing, so the view repaints only on a real change.
void SheetImportWindow::setImportProgress(int percent) {
    if (percent == importProgress)
        return;
    importProgress = percent;
    emit changed();
}

void SheetImportWindow::end(int code) {
    m_result = code;
    emit changed();
    emit finished(code);
}
