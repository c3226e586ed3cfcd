#pragma once

#include <QObject>
#include <QString>

// The question asked before a bulk addition to a list that already holds numbers: replace the
// list (Yes, code 1), add to it (No, code 0) or give up the addition (Cancel, CancelCode).
class Load_Num_Info : public QObject {
    Q_OBJECT
public:
    static constexpr int CancelCode = -1;
    static const QString QuestionText;

    explicit Load_Num_Info(QObject* parent = nullptr);

    void YESPressed();
    void NOPressed();
    void CancelPressed();

    // The code of the last button pressed.
    int resultCode() const { return m_result; }

signals:
    // The window ends its modal run with this code.
    void finished(int code);

private:
    void end(int code);

    int m_result = CancelCode;
};
