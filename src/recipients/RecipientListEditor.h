#pragma once

#include "common/SharedTypes.h"

#include <QList>
#include <QObject>
#include <QString>

class Fill_Msg_In_List;
class Load_Num_Info;
class Recipients;
class Update_Num_SMS;
class Update_Sel_Num_SMS;

// The main window's list-editing commands: applying the composer text to the list, a new
// message for the selected entries, editing one entry, removing entries, the replace-or-append
// question before a bulk addition, and the blank-message test the Send command asks before a
// run. It also holds the recipient table's
// selection, which the main window's table mirrors both ways.
//
// Every change of an entry's number is reported to the number-admission index here, so the
// duplicate and exclusion look-ups stay exact. Main thread only.
class RecipientListEditor : public QObject {
    Q_OBJECT
public:
    enum class Target { All, Selected, Blank };

    static const QString ListEmptyText;
    static const QString NoSelectionText;
    static const QString EnterMessageText;
    static const QString SelectOnlyOneText;
    static const QString ClearAllQuestion;

    explicit RecipientListEditor(Recipients& recipients, QObject* parent = nullptr);

    Recipients& recipients() { return m_recipients; }
    const RecipientList& list() const;

    // The selected rows of the recipient table, ascending, each a valid row of the list.
    const QList<int>& selectedRows() const { return m_selectedRows; }
    void setSelectedRows(QList<int> rows);

    // The commands of the main window.
    void Fill_Msg_Btn();
    void Update_Sel_Msgs_Btn();
    void doubleClickInTable();
    void OnGetSelected();
    void Clear_Sel_Btn();
    void Clear_All_Btn();

    // True when no entry has a message and the composer is empty as well: nothing to send.
    bool Blank_Msg_Chk() const;
    static bool Blank_Msg_Chk(const RecipientList& list, const QString& composerText);

    // What the dialogs change the list with.
    bool hasBlankMessage() const;
    void applyMessage(Target target, const QString& message);
    // Replaces the entry at index whole.
    void replaceEntry(int index, const RecipientEntry& entry);
    // Empties the list, its number index and the selection.
    void removeAllEntries();
    // The replace-or-append question before a bulk addition, asked only when the list has
    // entries: Yes empties the list first, No keeps it. False when the user cancels.
    bool askReplaceOrAppend();

    // Grow each time the table or the composer should take the keyboard focus.
    int tableFocusRequests = 0;
    int composerFocusRequests = 0;

signals:
    // The main window's wait sheet goes up while entries are removed and down afterwards.
    void waitSheetRequested(bool shown);
    // The main window's number field should take the focus, emptied first when `emptied`.
    void numberFieldFocusRequested(bool emptied);

private:
    // True when the list has entries and some are selected; otherwise tells the user.
    bool checkSelection();
    void removeSelectedEntries();
    void focusTable();

    Recipients& m_recipients;
    QList<int> m_selectedRows;
    Fill_Msg_In_List* m_fillMsgInList;
    Load_Num_Info* m_loadNumInfo;
    Update_Sel_Num_SMS* m_updateSelNumSms;
    Update_Num_SMS* m_updateNumSms;
};
