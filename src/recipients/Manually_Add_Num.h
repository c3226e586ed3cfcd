#pragma once

#include <QObject>
#include <QString>

class Recipients;

// The add-numbers window: a multi-line editor where numbers are typed or pasted, one per line
// or several per line separated by tabs (as copied from a spreadsheet). OK admits each of them
// into the main window's list with the composer text as message (code 1); Cancel leaves the
// list alone (code 0).
class Manually_Add_Num : public QObject {
    Q_OBJECT
public:
    static const QString NothingToInsertText;

    explicit Manually_Add_Num(Recipients& recipients, QObject* parent = nullptr);

    // The view reports every change of the editor: its text and how many lines it lays out
    // (wrapped lines count separately).
    void textDidChange(const QString& text, int laidOutLines);
    void OKPressed();
    void CancelPressed();

    int resultCode() const { return m_result; }

    // State the view shows. The editor's undo history goes with its window, which is built
    // anew for every run.
    QString _numberEdit;
    QString m_st_cnt = QStringLiteral("1");
    int editorFocusRequests = 0; // grows each time the editor should take the focus

signals:
    void changed();
    void finished(int code);

private:
    void end(int code);

    Recipients& m_recipients;
    int m_result = 0;
};
