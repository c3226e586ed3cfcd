#pragma once

#include "spreadsheets/SheetTable.h"
#include "spreadsheets/WorkbookReader.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;

// The reading side the spreadsheet import windows share: the workbook opened, a sheet's titles
// and its rows read on a worker thread behind the window's wait sheet (the main thread keeps
// serving the windows meanwhile), and the rows handed to the main thread a batch at a time, so
// the windows keep painting through a long sheet. Called on the main thread.
class WorkbookImport {
public:
    // What a batch of rows gives, prepared on the worker thread: it runs on the main thread with
    // how far the hand-over has come (percent) before the next batch is prepared.
    using Delivery = std::function<void(int percent)>;
    using Batch = std::function<Delivery(qsizetype fromRow, qsizetype toRow)>;

    // window: the controller whose window shows the wait sheet.
    explicit WorkbookImport(QObject& window);

    bool open(const QString& path);
    void close();
    const QStringList& sheetNames() const { return m_reader.sheetNames(); }
    std::optional<QStringList> titles(int sheet);
    // Every row of the sheet; progress gets the percent read, on the main thread. The wait sheet
    // stays up afterwards until handOut() or hideWait().
    std::optional<SheetTable> rows(int sheet, const std::function<void(int percent)>& progress);
    // Prepares rows [firstRow, lastRow) of table batch by batch on a worker thread, delivers each
    // on the main thread, then frees the table there too and takes the wait sheet down.
    void handOut(std::optional<SheetTable>& table, qsizetype firstRow, qsizetype lastRow,
                 const Batch& batch);
    void hideWait();
    QString errorString() const { return m_reader.errorString(); }

private:
    QObject& m_window;
    WorkbookReader m_reader;
};
