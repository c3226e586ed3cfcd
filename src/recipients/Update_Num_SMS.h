#pragma once

#include "common/SharedTypes.h"

#include <QObject>
#include <QString>

class RecipientListEditor;

// The dialog that edits one entry of the recipient list, its number and its message. A number
// left exactly as it was is kept as it is; a changed number must pass the same checks as a
// typed one. Ends with code 1 when the entry was replaced, 0 on Cancel.
class Update_Num_SMS : public QObject {
    Q_OBJECT
public:
    explicit Update_Num_SMS(RecipientListEditor& editor, QObject* parent = nullptr);

    // Fills the fields from the entry at index before the dialog runs.
    void fillFrom(int index, const RecipientEntry& entry);

    // The view reports every change of the number field and of the message editor.
    void controlTextDidChange(const QString& text);
    void textDidChange(const QString& text);
    void OKPressed();
    void CancelPressed();

    int resultCode() const { return m_result; }

    // State the view shows.
    QString m_num_str;
    QString m_msg_str;
    QString m_st_msg_cnt;
    int numberFocusRequests = 0;

    // The entry being edited: its number before editing and its position.
    QString m_s_str;
    int m_s_indx_str = -1;

signals:
    void changed();
    void finished(int code);

private:
    void end(int code);

    RecipientListEditor& m_editor;
    int m_result = 0;
};
