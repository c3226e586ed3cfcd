#pragma once

#include "common/SharedTypes.h"
#include "recipients/NumberAdmission.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The recipient list the main window builds, with what decides and records its contents: the
// duplicate and exclusion indexes with the two admission options, the exclusion numbers in
// force, the count taken before a bulk addition, and the composer whose text new entries take.
// The main window controller owns the one instance and hands it to every window that reads or
// fills the list (list editing, add-numbers, the Send command, imports, the store windows), so
// none of them needs the main window itself. Main thread only.
class Recipients : public QObject {
    Q_OBJECT
public:
    explicit Recipients(QObject* parent = nullptr);

    // Why a typed number (already cleaned) cannot enter the list, or "" when it can. ownNumber
    // is the number of the entry being edited: an entry is no duplicate of itself.
    QString typedNumberRefusal(const QString& number, const QString& ownNumber = QString());
    QString Num_Able_To_insert(const QString& raw);
    bool Check_Duplicate_Number(const QString& number);
    bool Check_Exclusion_Number(const QString& number);
    // Appends one entry (no checks: callers admit the number first) and refreshes the count.
    void Create_Num_Msg_List(const QString& number, const QString& message_val);
    // Admits raw and appends it with the message, without refreshing the count, so that bulk
    // additions refresh once with Update_List_Count at the end. True when it was appended.
    bool Insert_Admitted_Number(const QString& raw, const QString& message);
    void Update_List_Count();
    // Empties the list and its number index.
    void removeAllEntries();
    // While on, the list is emptied right before the first number that goes in: a bulk
    // addition chosen to replace the list keeps it when it brings no number (cancelled,
    // unreadable, every number refused).
    void replaceListOnFirstNumber(bool on);
    // The duplicate and exclusion index; whoever changes nsListDataObject in place reports here.
    NumberAdmission& numberAdmission() { return m_admission; }

    // The composer: the length cap and the counter, on every change.
    void textDidChange(const QString& text);

    // The state windows bind to; after changing it, call notifyChanged().
    RecipientList nsListDataObject;
    QStringList nsExclusionListDataObject;
    int prev_list_item = 0;
    bool _Skip_Duplicate_Chk = false;
    bool _Exclusion_Chk = false;
    QString _gsm_list_count; // "Total Numbers : %d"

    QString composerText;
    QString prev_composer_msg;
    QString _Msg_char_count; // "%d Characters"
    // The composer's selection in UTF-16 code units, kept up to date by the main window: a
    // template goes in there.
    qsizetype composerSelectionStart = 0;
    qsizetype composerSelectionLength = 0;

    void notifyChanged();

signals:
    void changed();
    // The list was emptied as a whole; a selection of its rows no longer holds.
    void listEmptied();

private:
    void appendEntry(const QString& number, const QString& message);

    NumberAdmission m_admission{nsListDataObject, nsExclusionListDataObject};
    bool m_replacePending = false;
};
