#pragma once

#include "spreadsheets/WorkbookImport.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// What the spreadsheet import windows have in common: the workbook's sheets listed and one of
// them chosen, the rows read behind the wait sheet with the progress of the import shown, the
// corrupted-file message when the workbook cannot be read, and the result code the window ends
// with.
class SheetImportWindow : public QObject {
    Q_OBJECT
public:
    static const QString CorruptedText;

    int resultCode() const { return m_result; }
    // Why the last read of the workbook failed; empty when it did not.
    QString readError() const { return m_readError; }

    // State the view shows; after changing it the window emits changed().
    QStringList sheetItems; // Sheet_ComboBox
    int selectedSheet = -1;
    int importProgress = -1; // percent while an import runs, -1 otherwise

signals:
    void changed();
    void finished(int code);

protected:
    explicit SheetImportWindow(QObject* parent);

    // A sheet was chosen (position from 0): the window reads its titles.
    virtual void sheetChosen(int index) = 0;

    // Lists the workbook's sheets and chooses the first; false when it cannot be read.
    bool Load_file_Func(const QString& path);
    // Every row of the chosen sheet, the progress shown as the first half of the import's;
    // nothing (after telling the user) when the sheet cannot be read.
    std::optional<SheetTable> readRows();
    // Hands rows [firstRow, lastRow) over batch by batch as the second half of the import's
    // progress; the wait sheet goes down afterwards.
    void handOut(std::optional<SheetTable>& table, qsizetype firstRow, qsizetype lastRow,
                 const std::function<std::function<void()>(qsizetype from, qsizetype to)>& batch);
    void readFailed();
    void setImportProgress(int percent);
    void end(int code);

    WorkbookImport m_workbook;
    int m_result = 0;
    QString m_readError;
};
