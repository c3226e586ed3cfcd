#pragma once

#include "stores/TemplateTableModel.h"
#include "stores/TemplatesFile.h"

#include <QHash>
#include <QObject>
#include <QStringList>

// The templates window's controller: the in-memory templates list, its table and the rules for
// adding a text to it, loading it from the templates file and writing it back. The list is
// changed on the main thread only; the file itself may be used from any thread (TemplatesFile).
class Templates : public QObject {
    Q_OBJECT
public:
    // Lines of a text export that are never templates.
    static const QString SeparatorLine;
    static const QString ExportTitleLine;

    explicit Templates(const DataFolder& folder, QObject* parent = nullptr);

    const TemplatesFile& file() const { return m_file; }
    const QStringList& nsTemplateListData() const { return m_list; }
    TemplateTableModel* idTemplateList() const { return m_model; }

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

    // "Total Items : %d", for the count label.
    QString _templ_list_count;

signals:
    void changed();

private:
    static QString templateText(const QString& text);
    void appendToList(const QString& text);
    void forget(const QString& text);

    TemplatesFile m_file;
    QStringList m_list;
    // How often each text occurs in the list: the duplicate test without a scan of the list.
    QHash<QString, int> m_occurrences;
    TemplateTableModel* m_model;
};
