/*
 * Runs the column import. Open_excel_Wnd stores the mode and the receiver, loads the workbook and
 * runs the window modally only when the load succeeds. Choosing a sheet rebuilds the column list
 * with one unticked row per title. OK checks that a column exists and that one is ticked, then
 * Insert_file_Func reads the rows and hands the ticked columns' values to the receiver in batches.
 */
#include "spreadsheets/Import_Excel.h"

#include "common/StringHelpers.h"
#include "common/UiServices.h"
#include "spreadsheets/ColumnImport.h"
#include "spreadsheets/ColumnListModel.h"
#include "spreadsheets/ImportReceiver.h"

#include <algorithm>

const QString Import_Excel::NoColumnText = QStringLiteral("There is no column.");
const QString Import_Excel::NoColumnSelectedText = QStringLiteral("No column is selected.");
const QString Import_Excel::RecipientsMode = QStringLiteral("AND");
const QString Import_Excel::ExclusionMode = QStringLiteral("EX");
const QString Import_Excel::TemplatesMode = QStringLiteral("TEMP");

Import_Excel::Import_Excel(QObject* parent)
    : SheetImportWindow(parent) {}

Import_Excel::~Import_Excel() = default;

// contains_header goes back to true and every list is emptied on each opening. A workbook that
// fails to load is reported through readFailed and gives code 0 without the window being shown.
int Import_Excel::Open_excel_Wnd(const QString& path, const QString& mode,
                                 ImportReceiver& receiver) {
    Load_Mode_str = mode;
    m_receiver = &receiver;
    m_result = 0;
    m_readError.clear();
    file_path = path;
    contains_header = true;
    ListData.clear();
    m_columnModel->reload();
    sheetItems.clear();
    selectedSheet = -1;
    importProgress = -1;
    emit changed();

    int code = 0;
    if (Load_file_Func(path))
        code = UiServices::instance().runModal(this);
    else
        readFailed();
    m_receiver = nullptr;
    m_workbook.close();
    return code;
}

// Sheet choices from the base window and from the combo box take the same path.
void Import_Excel::sheetChosen(int index) {
    comboBoxSelectionDidChange(index);
}

void Import_Excel::comboBoxSelectionDidChange(int index) {
    if (index < 0 || index >= sheetItems.size())
        return;
    selectedSheet = index;
    const std::optional<QStringList> titles = m_workbook.titles(index);
    ListData.clear();
    if (titles) {
        for (const QString& title : *titles)
            Create_List(title, false);
    }
    m_columnModel->reload();
    emit changed();
    if (!titles)
        readFailed();
}

void Import_Excel::Create_List(const QString& title, bool state) {
    // Row i must stay column i, so a blank title still gets its row.
    ListData.append(ColumnRow::titled(title, ListData.size(), state));
}

void Import_Excel::setContainsHeader(bool on) {
    contains_header = on;
    emit changed();
}

void Import_Excel::OKPressed() {
    if (ListData.isEmpty()) {
        Show_Alert(NoColumnText);
        return;
    }
    if (!Check_For_One_Extension_Selection()) {
        Show_Alert(NoColumnSelectedText);
        return;
    }
    Insert_file_Func();
}

void Import_Excel::Insert_file_Func() {
    const QList<int> ticked = ColumnRow::ticked(ListData);
    // With contains_header set, row 0 is skipped as titles; unlike the spreadsheet wizard, there
    // is no row cap here.
    const qsizetype firstRow = contains_header ? 1 : 0;

    std::optional<SheetTable> table = readRows();
    if (!table) {
        end(1);
        return;
    }
    // rowsRead counts every row, the skipped title row included, so a sheet of one title row and
    // 20 data rows reports 21.
    const qsizetype rowsRead = table->rows.size();
    ImportReceiver& receiver = *m_receiver;
    receiver.importStarted();
    handOut(table, firstRow, rowsRead, [&](qsizetype from, qsizetype to) {
        const QStringList values = ColumnImport::valuesOf(*table, ticked, from, to);
        return [&receiver, values] { receiver.Insert_Values(values); };
    });
    receiver.importFinished(rowsRead);
    end(1);
}

void Import_Excel::CancelPressed() {
    end(0);
}
