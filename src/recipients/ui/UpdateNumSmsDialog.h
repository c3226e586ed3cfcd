#pragma once

#include <QDialog>

class Update_Num_SMS;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The edit-one-entry dialog's window: the number field, the message editor with its counter,
// OK and Cancel.
class UpdateNumSmsDialog final : public QDialog {
    Q_OBJECT
public:
    UpdateNumSmsDialog(Update_Num_SMS* controller, QWidget* parent = nullptr);

    // Escape and the close button cancel through the controller.
    void reject() override;

private:
    void refresh();

    Update_Num_SMS* m_controller;
    QLineEdit* m_number;
    QPlainTextEdit* m_editor;
    QLabel* m_characterCount;
    int m_appliedFocusRequests;
};
