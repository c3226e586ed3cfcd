#pragma once

#include <QDialog>

class Send_Msg_Info;
class QRadioButton;

// The apply-to-list dialog's window.
class SendMsgInfoDialog final : public QDialog {
    Q_OBJECT
public:
    SendMsgInfoDialog(Send_Msg_Info* controller, QWidget* parent = nullptr);

protected:
    // Closing the window is a cancel, never a silent "send as it is".
    void reject() override;

private:
    void refresh();

    Send_Msg_Info* m_controller;
    QRadioButton* m_all;
    QRadioButton* m_blank;
};
