#pragma once

#include <QDialog>

class Update_Ex_Num;
class QLabel;
class QLineEdit;

// The window that changes one number of an exclusion list: the row, the number, OK and Cancel.
class UpdateExNumDialog final : public QDialog {
    Q_OBJECT
public:
    UpdateExNumDialog(Update_Ex_Num* controller, QWidget* parent = nullptr);

    // Escape and the close button cancel through the controller.
    void reject() override;

private:
    void refresh();

    Update_Ex_Num* m_controller;
    QLabel* m_row;
    QLineEdit* m_number;
    int m_appliedFocusRequests;
};
