#pragma once

#include <QDialog>

class NumberListModel;
class Update_Sel_Num_SMS;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// The new-message dialog's window: the selected numbers, their count, the message editor with
// its counter, Apply and Cancel.
class UpdateSelNumSmsDialog final : public QDialog {
    Q_OBJECT
public:
    UpdateSelNumSmsDialog(Update_Sel_Num_SMS* controller, QWidget* parent = nullptr);

    // Escape and the close button cancel through the controller.
    void reject() override;

private:
    void refresh();
    void reloadList();

    Update_Sel_Num_SMS* m_controller;
    NumberListModel* m_model;
    QTableView* m_list;
    QLabel* m_count;
    QPlainTextEdit* m_editor;
    QLabel* m_characterCount;
    QPushButton* m_apply;
    QPushButton* m_cancel;
    int m_appliedFocusRequests;
};
