#include "spreadsheets/SheetImportWindow.h"

#include "common/StringHelpers.h"

const QString SheetImportWindow::CorruptedText =
    QStringLiteral("Either file is corrupted or selected file contains invalid characters.");

SheetImportWindow::SheetImportWindow(QObject* parent)
    : QObject(parent)
    , m_workbook(*this) {}

bool SheetImportWindow::Load_file_Func(const QString& path) {
    if (!m_workbook.open(path))
        return false;
    sheetItems = m_workbook.sheetNames();
    emit changed();
    if (!sheetItems.isEmpty())
        sheetChosen(0);
    return true;
}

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
