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

    void notifyChanged();

signals:
    void changed();

private:
    void appendEntry(const QString& number, const QString& message);

    NumberAdmission m_admission{nsListDataObject, nsExclusionListDataObject};
};
