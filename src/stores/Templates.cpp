/*
 * Keeps the templates list in memory together with a count of each text's occurrences, so the
 * duplicate test is a hash lookup rather than a scan. Each change is passed to the table model
 * through reload, sync or rowChanged. Load_Thread reads the templates file on a worker thread and
 * posts the entries back to the main thread, where fillFrom rebuilds the list; Cancel_Btn and
 * Use_template_Btn write the list back through rewrite. Every added text passes through
 * templateText, which trims it, cuts it and refuses export lines. Imports come either from a text
 * file split into pieces or from the spreadsheet window through the ImportReceiver calls, and
 * prev_list_item holds the size before the import so that adding nothing can be reported.
 */
#include "stores/Templates.h"

#include "common/RowSelection.h"
#include "common/SharedTypes.h"
#include "common/StringHelpers.h"
#include "common/UiServices.h"
#include "common/UiThread.h"
#include "recipients/MessageComposer.h"
#include "recipients/Recipients.h"
#include "recipients/TextFileReader.h"
#include "spreadsheets/Import_Excel.h"
#include "stores/TemplatesExport.h"
#include "stores/UpdateTemp.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

// A line of 76 equal signs; templateText refuses it so that it can never become a template.
const QString Templates::SeparatorLine = QString(76, u'=');
const QString Templates::ExportTitleLine = QStringLiteral("[ Parvel - Templates]");

const QString Templates::ListEmptyText = QStringLiteral("Templates list is empty.");
const QString Templates::NumberListEmptyText = QStringLiteral("Templates number list is empty.");
const QString Templates::ItemsListEmptyText = QStringLiteral("Templates items list is empty.");
const QString Templates::NoSelectionText =
    QStringLiteral("Please select at least one record from the templates list to continue.");
const QString Templates::SelectOnlyOneToUpdateText =
    QStringLiteral("Please select only one record to update.");
const QString Templates::SelectOnlyOneText = QStringLiteral("Please select only one record.");
const QString Templates::ClearAllQuestion =
    QStringLiteral("\nThis option will clear the entire list contents. Are you sure you want to "
                   "continue clearing the entire list?");
const QString Templates::LimitQuestion = QStringLiteral(
    "Maximum characters limit is 1600.\r\n\r\nPress 'Yes to continue to composer window and it "
    "will show first 1600 characters of your message otherwise press 'No''");
const QString Templates::InvalidFileText = QStringLiteral("Please select a valid file.");
const QString Templates::ImportFailedText = QStringLiteral(
    "Either file is corrupted or selected file contains invalid characters.\n\nOR\n\nNumbers are "
    "skipped because of duplicate number already exists in exclusion list.");
const QStringList Templates::ImportTypes = {QStringLiteral("txt"), QStringLiteral("TXT"),
                                            QStringLiteral("rtf"), QStringLiteral("RTF"),
                                            QStringLiteral("csv"), QStringLiteral("CSV")};
const QStringList Templates::SpreadsheetTypes = {QStringLiteral("xlsx"), QStringLiteral("XLSX")};

namespace {
// Filled by Update_Template_List_Count with the list's size; for example, 3 templates give "Total
// Items : 3".
const QString CountFormat = QStringLiteral("Total Items : %1");
} // namespace

// m_list is declared before m_model, so the model's reference points to a list that is already
// constructed.
Templates::Templates(const DataFolder& folder, QObject* parent)
    : QObject(parent)
    , m_file(folder)
    , m_model(new TemplateTableModel(m_list, this))
    , m_editor(new UpdateTemp(*this, this))
    , m_export(new TemplatesExport(this)) {
    // Sets the count text for the empty list before any loading starts.
    Update_Template_List_Count();
}

// The loader thread uses this, m_file and m_loading, so it must end before the members are
// destroyed; a std::thread that is still joinable when destroyed terminates the program.
Templates::~Templates() {
    joinLoader();
}

// For example, a text longer than MaxMessageLength is trimmed and then cut to that many UTF-16
// units. If the cut leaves a high surrogate as the last unit, that unit is dropped, and the result
// is trimmed again.
QString Templates::templateText(const QString& text) {
    const QString trimmed = Trim_Str(text);
    QString result = Left_Str(trimmed, MaxMessageLength);
    // Never keep half of a surrogate pair: it cannot be stored as UTF-8.
    if (result.size() < trimmed.size() && result.back().isHighSurrogate())
        result.chop(1);
    // The cut may end in white space, which the next load would trim away.
    result = Trim_Str(result);
    // The comparison is made after trimming, so the separator or title line of an export is
    // refused when read back with surrounding spaces.
    if (result == SeparatorLine || result == ExportTitleLine)
        return QString();
    return result;
}

// ---- Loading and writing ----------------------------------------------------------------------

int Templates::Open_Template_Wnd() {
    // Loading starts before the modal run, so the window opens at once with its buttons off.
    Load_Thread();
    return UiServices::instance().runModal(this);
}

void Templates::joinLoader() {
    // Called before each new load and in the destructor, so at most one reader runs and m_loader
    // is never assigned while it is still joinable.
    if (m_loader.joinable())
        m_loader.join();
}

void Templates::Load_Thread() {
    joinLoader();
    // These are set on the calling thread before the worker starts, so Cancel_Btn already refuses
    // to write back a list that is not yet the file's.
    m_loading = true;
    buttonsEnabled = false;
    clearList();
    // self is a QPointer, so the posted task can tell whether the controller was destroyed before
    // it ran. The worker itself only reads m_file and sets m_loading, and the destructor's join
    // keeps this valid for that long.
    m_loader = std::thread([this, self = QPointer<Templates>(this)] {
        QStringList entries = m_file.readEntries();
        // The entries are moved into the task; the list, the model and the count are changed only
        // on the main thread.
        UiThread::post([self, entries = std::move(entries)] {
            if (!self)
                return;
            self->fillFrom(entries);
            self->buttonsEnabled = true;
            self->Update_Template_List_Count();
        });
        // This can turn false before the posted task has filled the list; buttonsEnabled is the
        // flag that marks the list as ready.
        m_loading = false;
        // Wake the main thread in case it waits for the loading to end.
        if (auto* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [] {}, Qt::QueuedConnection);
    });
}

// Reads synchronously on the calling thread, unlike Load_Thread.
void Templates::LoadItems_templates() {
    fillFrom(m_file.readEntries());
}

void Templates::fillFrom(const QStringList& entries) {
    clearList();
    // Texts are compared as they would be stored, so lines that differ only in surrounding
    // white space do not become two equal templates.
    for (const QString& entry : entries) {
        const QString text = templateText(entry);
        // For example, the entries " a", "a " and "b" give the list a, b: both of the first two
        // become "a", and the second is found in m_occurrences.
        if (!text.isEmpty() && !Check_Duplicate_Template(text))
            appendToList(text);
    }
    // The table is reloaded once for the whole batch, not once per row.
    m_model->reload();
    Update_Template_List_Count();
}

bool Templates::Write_Template_file() {
    UiServices::instance().showWait(this);
    const bool written = m_file.rewrite(m_list);
    UiServices::instance().hideWait(this);
    return written;
}

// ---- The list ---------------------------------------------------------------------------------

bool Templates::Create_Template_List(const QString& text) {
    // Unlike addTemplate, this tells the model through sync() and updates the count. Duplicates
    // are not refused here; only fillFrom skips them.
    if (!addTemplate(text))
        return false;
    m_model->sync();
    Update_Template_List_Count();
    return true;
}

bool Templates::addTemplate(const QString& text) {
    const QString result = templateText(text);
    if (result.isEmpty())
        return false;
    appendToList(result);
    return true;
}

// An exact comparison, made as a lookup in m_occurrences, whose counts are kept equal to the list
// by appendToList, replaceTemplate, forget and clearList.
bool Templates::Check_Duplicate_Template(const QString& text) const {
    return m_occurrences.contains(text);
}

void Templates::Update_Template_List_Count() {
    _templ_list_count = CountFormat.arg(m_list.size());
    emit changed();
}

// Out-of-range rows are ignored. The old text's count drops before the new one's rises, so
// replacing a text with itself leaves its count unchanged. The text is stored as given, without
// templateText.
void Templates::replaceTemplate(int row, const QString& text) {
    if (row < 0 || row >= m_list.size())
        return;
    forget(m_list.at(row));
    m_list[row] = text;
    ++m_occurrences[text];
    m_model->rowChanged(row);
}

void Templates::removeTemplates(QList<int> rows) {
    // Rows are removed from the highest down, so a removal never shifts rows still to come, and
    // duplicates are dropped so that no row is removed twice. For example, {1, 3, 1} becomes {3,
    // 1}.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (const int row : rows) {
        if (row < 0 || row >= m_list.size())
            continue;
        forget(m_list.at(row));
        m_list.removeAt(row);
    }
    m_model->reload();
    // The old indexes no longer match the list, so the selection is emptied and callers set a new
    // one.
    m_selectedRows.clear();
    Update_Template_List_Count();
}

void Templates::clearList() {
    // m_occurrences is emptied together with the list to keep its counts equal to the list's.
    m_list.clear();
    m_occurrences.clear();
    m_selectedRows.clear();
    m_model->reload();
    Update_Template_List_Count();
}

void Templates::appendToList(const QString& text) {
    m_list.append(text);
    ++m_occurrences[text];
}

// A count that reaches zero is erased, so Check_Duplicate_Template finds only texts still in the
// list; a text with no count is ignored.
void Templates::forget(const QString& text) {
    const auto found = m_occurrences.find(text);
    if (found != m_occurrences.end() && --found.value() == 0)
        m_occurrences.erase(found);
}

void Templates::setSelectedRows(QList<int> rows) {
    // The rows are normalized against the list size before the comparison, so changed() is emitted
    // only when the stored selection really differs.
    rows = RowSelection::normalized(std::move(rows), m_list.size());
    if (rows == m_selectedRows)
        return;
    m_selectedRows = std::move(rows);
    emit changed();
}

// ---- The window's commands --------------------------------------------------------------------

bool Templates::checkSelection(const QString& emptyText) {
    // On refusal, RowSelection shows either the empty-list text or NoSelectionText, and the table
    // is then asked to take the focus.
    if (RowSelection::check(m_list.size(), m_selectedRows, emptyText, NoSelectionText))
        return true;
    focusTable();
    return false;
}

void Templates::focusTable() {
    // A counter rather than a flag, so each request is a new value that the view can see after
    // changed().
    ++tableFocusRequests;
    emit changed();
}

void Templates::AddNew_Btn() {
    m_editor->prepareAdding();
    UiServices::instance().runModal(m_editor);
}

void Templates::Update_Btn() {
    if (m_list.isEmpty()) {
        Show_Alert(NumberListEmptyText);
        return;
    }
    // Also refused when the first selected template is blank after trimming.
    if (m_selectedRows.isEmpty() || Trim_Str(m_list.at(m_selectedRows.first())).isEmpty()) {
        Show_Alert(NoSelectionText);
        focusTable();
        return;
    }
    if (m_selectedRows.size() > 1) {
        Show_Alert(SelectOnlyOneToUpdateText);
        return;
    }
    OnGetSelected();
}

void Templates::doubleClickInTable() {
    // An empty selection is ignored silently here, unlike in Update_Btn.
    if (m_selectedRows.isEmpty())
        return;
    if (m_selectedRows.size() > 1) {
        Show_Alert(SelectOnlyOneToUpdateText);
        return;
    }
    OnGetSelected();
}

void Templates::OnGetSelected() {
    if (m_selectedRows.isEmpty())
        return;
    // Only the first selected row is edited; the editor receives its index.
    m_editor->prepareEditing(m_selectedRows.first());
    UiServices::instance().runModal(m_editor);
}

void Templates::Clear_Sel_Btn() {
    if (!checkSelection(ListEmptyText))
        return;
    UiServices::instance().showWait(this);
    removeTemplates(m_selectedRows);
    // removeTemplates has cleared the selection, so row 0 is selected afterwards.
    setSelectedRows({0});
    UiServices::instance().hideWait(this);
}

void Templates::Clear_All_Btn() {
    if (m_list.isEmpty()) {
        Show_Alert(ItemsListEmptyText);
        focusTable();
        return;
    }
    if (!Ask_Yes_No(ClearAllQuestion))
        return;
    UiServices::instance().showWait(this);
    // The file is emptied at once, not only when the window closes.
    m_file.clear();
    clearList();
    UiServices::instance().hideWait(this);
}

void Templates::Use_template_Btn() {
    if (!checkSelection(ListEmptyText))
        return;
    if (m_selectedRows.size() > 1) {
        Show_Alert(SelectOnlyOneText);
        return;
    }
    if (!m_composer)
        return;
    Recipients& composer = *m_composer;
    const QString& chosen = m_list.at(m_selectedRows.first());
    QString text = composer.composerText;
    // The composer's selection is clamped to its text; for example, with a text of 10, start 12
    // and length 5, start becomes 10 and length 0, so the template goes at the end.
    const qsizetype start = std::clamp<qsizetype>(composer.composerSelectionStart, 0, text.size());
    const qsizetype length =
        std::clamp<qsizetype>(composer.composerSelectionLength, 0, text.size() - start);
    // n is the length after the replacement. For example, 1590 characters with 5 selected and a
    // 20-character template give 1605; when n is over MaxMessageLength the user is asked, and No
    // changes nothing.
    const qsizetype n = text.size() - length + chosen.size();
    if (n > MaxMessageLength && !Ask_Yes_No(LimitQuestion))
        return;
    text.replace(start, length, chosen);
    // The combined text goes through MessageComposer::Cap_Message before it reaches the composer.
    text = MessageComposer::Cap_Message(text);
    // The caret is placed right after the inserted template, bounded by the capped text's length,
    // with nothing selected.
    composer.composerSelectionStart = std::min(start + chosen.size(), text.size());
    composer.composerSelectionLength = 0;
    composer.textDidChange(text);
    // The list is written back before the window closes with 1, as Cancel_Btn does with 0.
    Write_Template_file();
    emit finished(1);
}

void Templates::Export_Btn() {
    if (m_list.isEmpty()) {
        Show_Alert(ListEmptyText);
        focusTable();
        return;
    }
    m_export->Export_Btn(m_list);
}

void Templates::Cancel_Btn() {
    // Until the file is read the list is not the file's: writing it back would lose templates.
    if (!buttonsEnabled)
        return;
    Write_Template_file();
    emit finished(0);
}

// ---- Importing --------------------------------------------------------------------------------

void Templates::Import_Btn() {
    // xlsx files are offered only when a spreadsheet import window is set.
    const QString path = UiServices::instance().chooseOpenFile(
        m_spreadsheetImport ? ImportTypes + SpreadsheetTypes : ImportTypes);
    if (!path.isEmpty())
        importFile(path);
}

bool Templates::importFile(const QString& path) {
    prev_list_item = static_cast<int>(m_list.size());
    // The suffix is lower-cased first, so ".XLSX" also goes to the spreadsheet window.
    if (QFileInfo(path).suffix().toLower() == QLatin1String("xlsx")) {
        if (!m_spreadsheetImport) {
            Show_Alert(InvalidFileText);
            return false;
        }
        // The window delivers its values through importStarted, Insert_Values and importFinished;
        // the result compares the list size after Open_excel_Wnd returns.
        m_spreadsheetImport->Open_excel_Wnd(path, Import_Excel::TemplatesMode, *this);
        return m_list.size() > prev_list_item;
    }
    UiServices::instance().showWait(this);
    const ImportOutcome outcome = importTextFile(path);
    UiServices::instance().hideWait(this);
    if (outcome == ImportOutcome::Unreadable) {
        Show_Alert(InvalidFileText);
        return false;
    }
    // A NoText file also arrives here, since it added nothing.
    if (m_list.isEmpty() || m_list.size() == prev_list_item) {
        Show_Alert(ImportFailedText);
        return false;
    }
    return true;
}

void Templates::importStarted() {
    // Records the size before the column import, so importFinished can tell whether it added
    // anything.
    prev_list_item = static_cast<int>(m_list.size());
}

void Templates::Insert_Values(const QStringList& values) {
    // Each value passes through templateText; empty ones are skipped, and there is no duplicate
    // test.
    for (const QString& value : values)
        addTemplate(value);
    m_model->reload();
    Update_Template_List_Count();
}

void Templates::importFinished(qsizetype) {
    // The failure text is shown when the list is empty or no larger than it was at importStarted.
    if (m_list.isEmpty() || m_list.size() == prev_list_item)
        Show_Alert(ImportFailedText);
}

Templates::ImportOutcome Templates::importTextFile(const QString& path) {
    const TextFileReader::Result file = TextFileReader::read(path);
    if (file.outcome == TextFileReader::Outcome::Unreadable)
        return ImportOutcome::Unreadable;
    if (file.outcome == TextFileReader::Outcome::NoText)
        return ImportOutcome::NoText;
    // Only a CSV suffix, in any case, splits on commas.
    const bool csv = QFileInfo(path).suffix().toUpper() == QLatin1String("CSV");
    for (const QString& piece : importPieces(file.text, csv))
        addTemplate(piece);
    m_model->reload();
    Update_Template_List_Count();
    return ImportOutcome::Read;
}

QStringList Templates::importPieces(const QString& text, bool csv) {
    // Text that is not CSV is split on LF only, one piece per line. For example, the CSV text
    // "a,b\r\nc" gives the pieces a, b and c.
    if (!csv)
        return text.split(u'\n');
    // Spreadsheet programs end CSV lines with CRLF, LF or CR; every field of a line, the only
    // one of a one-column line included, is a template.
    static const QRegularExpression LineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList pieces;
    for (const QString& line : text.split(LineEnd))
        pieces.append(line.split(u','));
    return pieces;
}
