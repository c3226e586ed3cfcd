#include "spreadsheets/WorkbookImport.h"

#include "common/UiServices.h"
#include "common/UiThread.h"

#include <algorithm>

namespace {

// Rows handed to the main thread in one go: small enough that the windows never wait long for a
// repaint, large enough that a long sheet is not slowed by the hand-over.
constexpr qsizetype BatchRows = 2000;

} // namespace

WorkbookImport::WorkbookImport(QObject& window)
    : m_window(window) {}

bool WorkbookImport::open(const QString& path) {
    UiServices::instance().showWait(&m_window);
    bool opened = false;
    UiThread::runAside([&] { opened = m_reader.ReadWorkbook(path); });
    UiServices::instance().hideWait(&m_window);
    return opened;
}

void WorkbookImport::close() {
    m_reader.close();
}

std::optional<QStringList> WorkbookImport::titles(int sheet) {
    UiServices::instance().showWait(&m_window);
    std::optional<QStringList> titles;
    UiThread::runAside([&] { titles = m_reader.ReadData_only_column(sheet); });
    UiServices::instance().hideWait(&m_window);
    return titles;
}

std::optional<SheetTable> WorkbookImport::rows(int sheet,
                                               const std::function<void(int percent)>& progress) {
    UiServices::instance().showWait(&m_window);
    // The whole sheet is read before any row goes out: a damaged part imports nothing.
    std::optional<SheetTable> table;
    UiThread::runAside([&] {
        table = m_reader.ReadData(
            sheet, [&progress](int percent) { UiThread::post([=] { progress(percent); }); });
    });
    return table;
}

void WorkbookImport::handOut(std::optional<SheetTable>& table, qsizetype firstRow,
                             qsizetype lastRow, const Batch& batch) {
    UiThread::runAside([&] {
        for (qsizetype from = firstRow; from < lastRow; from += BatchRows) {
            const qsizetype to = std::min(lastRow, from + BatchRows);
            const Delivery delivery = batch(from, to);
            const int percent = int(100 * to / lastRow);
            UiThread::postAndWait([&] { delivery(percent); });
        }
        // Freeing a long sheet takes a while too; the main thread has better things to do.
        table.reset();
    });
    hideWait();
}

void WorkbookImport::hideWait() {
    UiServices::instance().hideWait(&m_window);
}
