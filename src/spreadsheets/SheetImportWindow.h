#pragma once

#include "spreadsheets/ColumnRow.h"
#include "spreadsheets/WorkbookImport.h"

#include <QList>

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class ColumnListModel;

// What the spreadsheet import windows have in common: the workbook's sheets listed and one of
// them chosen, the column list with its tick boxes, the rows read behind the wait sheet with the
// progress of the import shown, the corrupted-file message when the workbook cannot be read, and
// the result code the window ends with.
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
    // The column list: row i stands for column position i.
    QList<ColumnRow> ListData;
    ColumnListModel* columnModel() const { return m_columnModel; }

    // A tick of the column list, as a click in its "State" column leaves it.
    void setColumnState(int row, bool state);
    void Select_ALL_Pressed();
    void Clear_All_Pressed();
    bool Check_For_One_Extension_Selection() const;
    int Get_Selection_State(int column) const;

signals:
    void changed();
    void finished(int code);

protected:
    explicit SheetImportWindow(QObject* parent);

    // A sheet was chosen (position from 0): the window reads its titles.
    virtual void sheetChosen(int index) = 0;
    // The ticks of the column list changed; the window may keep state of its own in step.
    virtual void columnTicksChanged() {}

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
    ColumnListModel* m_columnModel;
    int m_result = 0;
    QString m_readError;

private:
    void ticksChanged();
};
