#include "spreadsheets/Import_Excel.h"

#include "common/StringHelpers.h"
#include "common/UiServices.h"
#include "spreadsheets/ColumnImport.h"
#include "spreadsheets/ColumnListModel.h"
#include "spreadsheets/ImportReceiver.h"

#include <algorithm>

const QString Import_Excel::NoColumnText = QStringLiteral("There is no column.");
const QString Import_Excel::NoColumnSelectedText = QStringLiteral("No column is selected.");
const QString Import_Excel::CorruptedText =
    QStringLiteral("Either file is corrupted or selected file contains invalid characters.");
const QString Import_Excel::RecipientsMode = QStringLiteral("AND");
const QString Import_Excel::ExclusionMode = QStringLiteral("EX");
const QString Import_Excel::TemplatesMode = QStringLiteral("TEMP");

Import_Excel::Import_Excel(QObject* parent)
    : QObject(parent)
    , m_workbook(*this)
    , m_model(new ColumnListModel(
          ListData, [this](int row, bool state) { setColumnState(row, state); }, this)) {}

Import_Excel::~Import_Excel() = default;

int Import_Excel::Open_excel_Wnd(const QString& path, const QString& mode,
                                 ImportReceiver& receiver) {
    Load_Mode_str = mode;
    m_receiver = &receiver;
    m_result = 0;
    m_readError.clear();
    file_path = path;
    contains_header = true;
    ListData.clear();
    m_model->reload();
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

bool Import_Excel::Load_file_Func(const QString& path) {
    if (!m_workbook.open(path))
        return false;
    sheetItems = m_workbook.sheetNames();
    emit changed();
    if (!sheetItems.isEmpty())
        comboBoxSelectionDidChange(0);
    return true;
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
    m_model->reload();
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

void Import_Excel::setColumnState(int row, bool state) {
    if (row < 0 || row >= ListData.size())
        return;
    ListData[row].State = state;
    m_model->ticksChanged();
    emit changed();
}

void Import_Excel::Select_ALL_Pressed() {
    ColumnRow::tickAll(ListData, true);
    m_model->ticksChanged();
    emit changed();
}

void Import_Excel::Clear_All_Pressed() {
    ColumnRow::tickAll(ListData, false);
    m_model->ticksChanged();
    emit changed();
}

bool Import_Excel::Check_For_One_Extension_Selection() const {
    return ColumnRow::anyTicked(ListData);
}

int Import_Excel::Get_Selection_State(int column) const {
    return column >= 0 && column < ListData.size() && ListData.at(column).State ? 1 : 0;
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
    const qsizetype firstRow = contains_header ? 1 : 0;

    setImportProgress(0);
    std::optional<SheetTable> table =
        m_workbook.rows(selectedSheet, [this](int percent) { setImportProgress(percent / 2); });
    if (!table) {
        setImportProgress(-1);
        m_workbook.hideWait();
        readFailed();
        end(1);
        return;
    }
    const qsizetype rowsRead = table->rows.size();
    ImportReceiver& receiver = *m_receiver;
    receiver.importStarted();
    m_workbook.handOut(table, firstRow, rowsRead, [&](qsizetype from, qsizetype to) {
        const QStringList values = ColumnImport::valuesOf(*table, ticked, from, to);
        return [this, &receiver, values](int percent) {
            receiver.Insert_Values(values);
            setImportProgress(50 + percent / 2);
        };
    });
    setImportProgress(-1);
    receiver.importFinished(rowsRead);
    end(1);
}

void Import_Excel::setImportProgress(int percent) {
    if (percent == importProgress)
        return;
    importProgress = percent;
    emit changed();
}

void Import_Excel::readFailed() {
    m_readError = m_workbook.errorString();
    Show_Alert(CorruptedText);
}

void Import_Excel::CancelPressed() {
    end(0);
}

void Import_Excel::end(int code) {
    m_result = code;
    emit changed();
    emit finished(code);
}
