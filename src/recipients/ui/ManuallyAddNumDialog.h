#pragma once

#include <QDialog>

class Manually_Add_Num;
class QLabel;
class QPlainTextEdit;

// The add-numbers window: a multi-line editor, its line counter, OK and Cancel.
class ManuallyAddNumDialog final : public QDialog {
    Q_OBJECT
public:
    ManuallyAddNumDialog(Manually_Add_Num* controller, QWidget* parent);

    // Escape and the close button cancel through the controller.
    void reject() override;

private:
    void textChanged();
    void refresh();

    Manually_Add_Num* m_controller;
    QPlainTextEdit* m_editor;
    QLabel* m_lineCount;
    int m_appliedFocusRequests;
};
