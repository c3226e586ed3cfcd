#pragma once

#include <QDialog>

class Fill_Msg_In_List;
class QRadioButton;

// The apply-the-composer dialog's window: three choices, OK and Cancel.
class FillMsgInListDialog final : public QDialog {
    Q_OBJECT
public:
    FillMsgInListDialog(Fill_Msg_In_List* controller, QWidget* parent = nullptr);

    // Escape and the close button cancel through the controller.
    void reject() override;

private:
    void refresh();

    Fill_Msg_In_List* m_controller;
    QRadioButton* m_all;
    QRadioButton* m_selected;
    QRadioButton* m_blank;
};
