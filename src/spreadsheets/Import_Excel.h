#pragma once

#include "spreadsheets/ColumnRow.h"
#include "spreadsheets/WorkbookImport.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class ColumnListModel;
class ImportReceiver;

// The column import window: the user picks a sheet of a workbook, says whether its first row
// holds titles, ticks columns, and OK hands every value of the ticked columns to the receiver
// of the mode it was opened in ("AND": the recipient list, "EX": the exclusion list being
// edited, "TEMP": the templates). The receiver is passed by whoever opens the window, so this
// window knows nothing about them.
//
// The workbook is read on a worker thread behind the wait sheet; the values reach the receiver
// on the main thread a batch at a time, so the windows keep painting through a long sheet.
class Import_Excel : public QObject {
    Q_OBJECT
public:
    static const QString NoColumnText;
    static const QString NoColumnSelectedText;
    static const QString CorruptedText;
    static const QString RecipientsMode; // "AND"
    static const QString ExclusionMode;  // "EX"
    static const QString TemplatesMode;  // "TEMP"

    // One row of the column list: row i stands for column position i.
    using ColumnRow = ::ColumnRow;

    explicit Import_Excel(QObject* parent = nullptr);
    ~Import_Excel() override;

    // Lists the workbook's sheets, runs the window modally and returns its result code (1 after
    // an import, 0 when cancelled or when the workbook cannot be read).
    int Open_excel_Wnd(const QString& path, const QString& mode, ImportReceiver& receiver);

    // The user's actions.
    void comboBoxSelectionDidChange(int index);
    void setContainsHeader(bool on);
    void setColumnState(int row, bool state);
    void Select_ALL_Pressed();
    void Clear_All_Pressed();
    void OKPressed();
    void CancelPressed();

    bool Check_For_One_Extension_Selection() const;
    int Get_Selection_State(int column) const;
    int resultCode() const { return m_result; }
    // Why the last read of the workbook failed; empty when it did not.
    QString readError() const { return m_readError; }

    // State the view shows; after changing it the controller emits changed().
    QString file_path;
    bool contains_header = true;
    QStringList sheetItems; // Sheet_ComboBox
    int selectedSheet = -1;
    QList<ColumnRow> ListData;
    QString Load_Mode_str;
    int importProgress = -1; // percent while an import runs, -1 otherwise
    ColumnListModel* model() const { return m_model; }

signals:
    void changed();
    void finished(int code);

private:
    bool Load_file_Func(const QString& path);
    void Create_List(const QString& title, bool state);
    void Insert_file_Func();
    void setImportProgress(int percent);
    void readFailed();
    void end(int code);

    WorkbookImport m_workbook;
    ImportReceiver* m_receiver = nullptr;
    ColumnListModel* m_model;
    int m_result = 0;
    QString m_readError;
};
