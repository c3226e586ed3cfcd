#pragma once

#include <QDialog>

class UpdateTemp;
class QLabel;
class QPlainTextEdit;

// The template editor: the text with its character count, OK and Cancel.
class UpdateTempDialog final : public QDialog {
    Q_OBJECT
public:
    UpdateTempDialog(UpdateTemp* controller, QWidget* parent = nullptr);

protected:
    void reject() override;

private:
    void refresh();

    UpdateTemp* m_controller;
    QPlainTextEdit* m_text;
    QLabel* m_count;
    int m_appliedFocusRequests = 0;
    int m_appliedUndoResets = 0;
};
