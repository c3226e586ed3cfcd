#pragma once

#include <QDialog>

class Connection_Info;

// What to do with the phones before they are searched for; Continue or Cancel.
class ConnectionInfoDialog final : public QDialog {
    Q_OBJECT
public:
    ConnectionInfoDialog(Connection_Info* controller, QWidget* parent);

    void reject() override;

private:
    Connection_Info* m_controller;
};
