#pragma once

#include <QDialog>

class Load_Num_Info;

// Asks whether new numbers replace the list or are added to it.
class LoadNumInfoDialog final : public QDialog {
    Q_OBJECT
public:
    LoadNumInfoDialog(Load_Num_Info* controller, QWidget* parent);

    // Escape and the window's close button mean Cancel, never No.
    void reject() override;

private:
    Load_Num_Info* m_controller;
};
