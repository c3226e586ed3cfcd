#pragma once

#include <QObject>
#include <QString>

class RecipientListEditor;

// The apply-the-composer dialog: writes the composer copy into every entry, into the selected
// entries or into the entries without a message, after the user confirms. Ends with code 1
// when the list changed, 0 on Cancel; it always reopens with "all" ticked.
class Fill_Msg_In_List : public QObject {
    Q_OBJECT
public:
    static const QString AllQuestion;
    static const QString SelectedQuestion;
    static const QString BlankQuestion;
    static const QString NoBlankMessageText;

    explicit Fill_Msg_In_List(RecipientListEditor& editor, QObject* parent = nullptr);

    void Fill_To_ALL_Pressed();
    void Fill_To_Selected_Pressed();
    void Fill_To_Blank_Pressed();
    void OKPressed();
    void CancelPressed();

    int resultCode() const { return m_result; }

    // The three choices the view shows; exactly one is ticked.
    bool _fill_msg_all = true;
    bool _fill_msg_selected = false;
    bool _fill_msg_blank = false;

signals:
    void changed();
    void finished(int code);

private:
    void tick(bool all, bool selected, bool blank);
    void end(int code);

    RecipientListEditor& m_editor;
    int m_result = 0;
};
