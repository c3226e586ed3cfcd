#pragma once

#include "exports/RecordExport.h"
#include "stores/SentItemTableModel.h"
#include "stores/SentItemsFile.h"

#include <QList>
#include <QObject>

#include <atomic>
#include <thread>

class Recipients;
class RecipientListEditor;
class StatusExport;

// The sent items window's controller: the records of the sent-items store in a table, one of
// them in full, deleting some or all, putting selected ones back into the recipient list, and
// the export. The list is read from the store on a thread of its own when the window opens and
// written back when it closes; in between, deletions exist only in the list (deleting all
// empties the store at once). Main thread only, apart from the reading.
class Sent_Items : public QObject {
    Q_OBJECT
public:
    static const QString ListEmptyText;
    static const QString NoSelectionText;
    static const QString ClearAllQuestion;
    static const QString InsertedText;
    static const QString NothingInsertedText;

    Sent_Items(const DataFolder& folder, Recipients& recipients, RecipientListEditor& listEditor,
               QObject* parent = nullptr);
    ~Sent_Items() override;

    // Starts loading and shows the window modally; returns when it has closed.
    void Open_Sent_Item_Wnd();
    // Reads the store on a thread of its own with the buttons off; the list is replaced on the
    // main thread when the reading is done.
    void Load_Thread();
    bool isLoading() const { return m_loading.load(); }

    const SentItemsFile& file() const { return m_file; }
    const SentItemList& nsSendListData() const { return m_list; }
    SentItemTableModel* idSendList() const { return m_model; }

    // The table's selection, ascending; the first selected item is shown in full.
    const QList<int>& selectedRows() const { return m_selectedRows; }
    void tableViewSelectionDidChange(QList<int> rows);

    // The buttons.
    void Clear_Sel_Btn();
    void Clear_All_Btn();
    void Send_To_Main_Wnd_Btn();
    void Export_Btn();
    void Cancel_Btn();

    // The export's dialogs: the filter, the format and the open-exported-file windows.
    StatusExport& exportDialogs() { return *m_export; }
    // The export's fields (date, status, number, message) and its rows, in list order.
    static RecordExport::Layout exportLayout();
    static QList<QStringList> exportRows(const SentItemList& items);

    // What the window shows; after a change the controller emits changed().
    QString _Mess_det_edit;
    QString _sent_list_count; // "Total Items : %d"
    bool buttonsEnabled = true;
    int tableFocusRequests = 0; // grows each time the table should take the focus

signals:
    void changed();
    // The window ends its modal run with this code.
    void finished(int code);

private:
    void LoadItems_Sent_Items(SentItemList items);
    void Update_Send_List_Count();
    void showDetails(int index);
    void clearDetails();
    // True when the list has items and some are selected; otherwise tells the user.
    bool checkSelection();
    void focusTable();
    void joinLoader();

    SentItemsFile m_file;
    Recipients& m_recipients;
    RecipientListEditor& m_listEditor;
    SentItemList m_list;
    SentItemTableModel* m_model;
    StatusExport* m_export;
    QList<int> m_selectedRows;
    int Prev_Index = -1; // the item shown in full; -1 for none
    std::thread m_loader;
    std::atomic<bool> m_loading{false};
};
