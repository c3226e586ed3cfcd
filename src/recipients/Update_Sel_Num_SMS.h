#pragma once

#include "common/SharedTypes.h"

#include <QObject>
#include <QString>
#include <QStringList>

class RecipientListEditor;

// The new-message dialog for the selected entries: lists the selected numbers, takes one
// message and writes it into every selected entry after the user confirms (code 1); Cancel
// changes nothing (code 0). The list of numbers is gathered on a worker thread while the
// dialog opens; Apply and Cancel stay disabled until it is complete.
class Update_Sel_Num_SMS : public QObject {
    Q_OBJECT
public:
    static const QString ApplyQuestion;

    explicit Update_Sel_Num_SMS(RecipientListEditor& editor, QObject* parent = nullptr);

    // Starts gathering the selected numbers, gives the worker up to a second, then runs the
    // dialog modally; returns its code.
    int Open_Update_Sel_Num_SMS_Dialog();
    // The numbers of the given rows, trimmed, leaving out those that trim to nothing.
    static QStringList LoadItems_Sel_Numbers(const RecipientList& list, const QList<int>& rows);

    // The view reports every change of the message editor.
    void textDidChange(const QString& text);
    void OKPressed();
    void CancelPressed();

    int resultCode() const { return m_result; }

    // State the view shows.
    QStringList List_data_Object;
    QString m_st_num_cnt;
    QString m_msg_str;
    QString m_st_msg_cnt;
    bool buttonsEnabled = true; // Apply and Cancel
    int editorFocusRequests = 0;

signals:
    void changed();
    void listReloaded();
    void finished(int code);

private:
    void Update_num_Count();
    void listLoaded(int generation, const QStringList& numbers);
    void end(int code);

    RecipientListEditor& m_editor;
    int m_result = 0;
    // A list gathered for an earlier opening is never shown in a later one.
    int m_loadGeneration = 0;
};
