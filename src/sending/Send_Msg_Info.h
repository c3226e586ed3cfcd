#pragma once

#include "common/SharedTypes.h"

#include <QObject>

// The apply-to-list dialog of the Send command: writes the composer's message into every entry
// of the recipient list, or only into the entries without a message, before sending.
class Send_Msg_Info : public QObject {
    Q_OBJECT
public:
    enum Result { Continue = 0, Applied = 1, Cancelled = 2 };

    // list is the recipient list the dialog fills; message is the composer's text at Send.
    Send_Msg_Info(RecipientList& list, QObject* parent = nullptr);

    void setMessage(const QString& message) { m_message = message; }
    QString message() const { return m_message; }

    bool fillAll() const { return _fill_msg_all; }
    bool fillBlank() const { return _fill_msg_blank; }

    void Fill_To_ALL_Pressed();
    void Fill_To_Blank_Pressed();
    // Each ends the dialog; the result is in result() and the finished signal.
    void OKPressed();
    void ContinuePressed();
    void CancelPressed();
    int result() const { return m_result; }

signals:
    void changed();
    void finished(int result);

private:
    void resetRadios();
    void finish(int result);

    RecipientList& m_list;
    QString m_message;
    bool _fill_msg_all = true;
    bool _fill_msg_blank = false;
    int m_result = Cancelled;
};
