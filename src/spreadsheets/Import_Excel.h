#pragma once

#include "spreadsheets/ColumnRow.h"
#include "spreadsheets/SheetImportWindow.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class ImportReceiver;

// The column import window: the user picks a sheet of a workbook, says whether its first row
// holds titles, ticks columns, and OK hands every value of the ticked columns to the receiver
// of the mode it was opened in ("AND": the recipient list, "EX": the exclusion list being
// edited, "TEMP": the templates). The receiver is passed by whoever opens the window, so this
// window knows nothing about them.
//
// The workbook is read on a worker thread behind the wait sheet; the values reach the receiver
// on the main thread a batch at a time, so the windows keep painting through a long sheet.
class Import_Excel : public SheetImportWindow {
    Q_OBJECT
public:
    static const QString NoColumnText;
    static const QString NoColumnSelectedText;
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
    void OKPressed();
    void CancelPressed();

    // State the view shows; after changing it the controller emits changed().
    QString file_path;
    bool contains_header = true;
    QString Load_Mode_str;

protected:
    void sheetChosen(int index) override;

private:
    void Create_List(const QString& title, bool state);
    void Insert_file_Func();
    ImportReceiver* m_receiver = nullptr;
};
