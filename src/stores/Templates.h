#pragma once

#include "spreadsheets/ImportReceiver.h"
#include "stores/TemplateTableModel.h"
#include "stores/TemplatesFile.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <thread>

class Import_Excel;
class Recipients;
class TemplatesExport;
class UpdateTemp;

// The templates window's controller: the in-memory templates list, its table and the rules for
// adding a text to it, loading it from the templates file and writing it back, and the window's
// commands: add, edit, delete, import, export, and using a template in the message composer.
// The list is changed on the main thread only; the file itself may be used from any thread
// (TemplatesFile).
class Templates : public QObject, public ImportReceiver {
    Q_OBJECT
public:
    // Lines of a text export that are never templates.
    static const QString SeparatorLine;
    static const QString ExportTitleLine;

    static const QString ListEmptyText;
    static const QString NumberListEmptyText;
    static const QString ItemsListEmptyText;
    static const QString NoSelectionText;
    static const QString SelectOnlyOneToUpdateText;
    static const QString SelectOnlyOneText;
    static const QString ClearAllQuestion;
    static const QString LimitQuestion;
    static const QString InvalidFileText;
    static const QString ImportFailedText;
    static const QStringList ImportTypes;
    static const QStringList SpreadsheetTypes;

    explicit Templates(const DataFolder& folder, QObject* parent = nullptr);
    ~Templates() override;

    // The recipient list object whose composer a used template goes into.
    void setComposer(Recipients* composer) { m_composer = composer; }
    // The column import window that reads xlsx workbooks; without it they are not offered.
    void setSpreadsheetImport(Import_Excel* import) { m_spreadsheetImport = import; }

    const TemplatesFile& file() const { return m_file; }
    const QStringList& nsTemplateListData() const { return m_list; }
    TemplateTableModel* idTemplateList() const { return m_model; }
    UpdateTemp& editor() { return *m_editor; }
    TemplatesExport& exporter() { return *m_export; }

    // Starts loading and shows the window modally; returns its result code when it has closed
    // (1 after a template was used).
    int Open_Template_Wnd();
    // Reads the file on a thread of its own with the buttons off; the list is filled on the
    // main thread when the reading is done.
    void Load_Thread();
    bool isLoading() const { return m_loading.load(); }

    // Empties the list, then fills it from the file in file order, each text once.
    void LoadItems_templates();
    // Writes the list to the file under the please-wait sheet; false (file unchanged) on failure.
    bool Write_Template_file();
    // Adds text as a template: trimmed, cut to the longest message; empty texts and the lines
    // of a text export are refused (false).
    bool Create_Template_List(const QString& text);
    // True when some template of the list equals text exactly.
    bool Check_Duplicate_Template(const QString& text) const;
    void Update_Template_List_Count();

    void replaceTemplate(int row, const QString& text);
    void removeTemplates(QList<int> rows);
    void clearList();

    // The table's selection, ascending.
    const QList<int>& selectedRows() const { return m_selectedRows; }
    void setSelectedRows(QList<int> rows);

    // The buttons.
    void AddNew_Btn();
    void Update_Btn();
    void doubleClickInTable();
    void OnGetSelected();
    void Clear_Sel_Btn();
    void Clear_All_Btn();
    void Use_template_Btn();
    void Import_Btn();
    void Export_Btn();
    void Cancel_Btn();

    // Imports the file of path as the Import button does once a file is chosen, telling the
    // user when it adds nothing; true when templates were added.
    bool importFile(const QString& path);
    // The column import's values: each one a template.
    void importStarted() override;
    void Insert_Values(const QStringList& values) override;
    void importFinished(qsizetype rowsRead) override;
    // Adds the templates of a text, CSV or RTF file (imported texts are not tested for
    // duplicates). Unreadable and NoText add nothing.
    enum class ImportOutcome { Read, Unreadable, NoText };
    ImportOutcome importTextFile(const QString& path);

    // What the window shows; after a change the controller emits changed().
    QString _templ_list_count; // "Total Items : %d"
    bool buttonsEnabled = true;
    int tableFocusRequests = 0; // grows each time the table should take the focus
    int prev_list_item = 0;

signals:
    void changed();
    // The window ends its modal run with this code.
    void finished(int code);

private:
    static QString templateText(const QString& text);
    // The pieces of an imported file's text that are offered as templates.
    static QStringList importPieces(const QString& text, bool csv);
    void fillFrom(const QStringList& entries);
    // Adds text as a template without telling the table; true when it was added.
    bool addTemplate(const QString& text);
    void appendToList(const QString& text);
    void forget(const QString& text);
    // True when the list has templates and some are selected; otherwise tells the user.
    bool checkSelection(const QString& emptyText);
    void focusTable();
    void joinLoader();

    TemplatesFile m_file;
    QStringList m_list;
    // How often each text occurs in the list: the duplicate test without a scan of the list.
    QHash<QString, int> m_occurrences;
    TemplateTableModel* m_model;
    UpdateTemp* m_editor;
    TemplatesExport* m_export;
    Recipients* m_composer = nullptr;
    Import_Excel* m_spreadsheetImport = nullptr;
    QList<int> m_selectedRows;
    std::thread m_loader;
    std::atomic<bool> m_loading{false};
};
