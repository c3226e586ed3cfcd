#pragma once

#include <QObject>
#include <QString>

class Templates;

// The small editor of the templates window: adds a template, or changes the one of a row.
class UpdateTemp : public QObject {
    Q_OBJECT
public:
    static const QString AddTitle;
    static const QString UpdateTitle;
    static const QString EmptyText;
    static const QString ExistsText;

    explicit UpdateTemp(Templates& templates, QObject* parent = nullptr);

    // Prepares the editor for a new template, or for the template of row; the caller then runs
    // it modally.
    void prepareAdding();
    void prepareEditing(int row);

    // The text view: cut to the longest message while it is typed, with its count.
    void textDidChange(const QString& text);
    void OKPressed();
    void CancelPressed();

    // What the editor shows; after a change the controller emits changed().
    QString windowTitle;
    QString Update_m_templ_msg_str; // the text view
    int Update_m_templ_index = -1;  // the row being edited; -1 when adding
    QString Update_m_s_temp_str;    // the text before editing
    QString Update_m_st_msg_cnt;    // "%d Characters"
    int textFocusRequests = 0;      // grows each time the text view should take the focus
    int undoResets = 0;             // grows each time the text view should forget its undo

signals:
    void changed();
    // The editor ends its modal run with this code.
    void finished(int code);

private:
    void refuse(const QString& text);
    void clearFields();

    Templates& m_templates;
};
