#pragma once

#include "devices/Automated_GSM_Sending.h"

#include <QDialog>

class DeviceTableModel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;

// The automated connection test's window: the devices to test, the highlighted one's details,
// the service centre and number the test uses, the cases with their statuses, and the test's
// progress. Binds them to the controller, which decides everything.
class AutomatedGsmSendingDialog final : public QDialog {
    Q_OBJECT
public:
    AutomatedGsmSendingDialog(Automated_GSM_Sending* controller, QWidget* parent);

    // Escape and the close button close through the controller, which may refuse or ask.
    void reject() override;

private:
    QWidget* buildFields();
    QWidget* buildTestBar();
    void refresh();
    void applyFocus();

    Automated_GSM_Sending* m_controller;
    DeviceTableModel* m_portModel;
    DeviceTableModel* m_caseModel;
    QTableView* m_ports;
    QTableView* m_cases;
    QLineEdit* m_portName = nullptr;
    QLineEdit* m_portPath = nullptr;
    QLineEdit* m_model = nullptr;
    QLineEdit* m_defSmsc = nullptr;
    QLineEdit* m_cusSmsc = nullptr;
    QLineEdit* m_testNumber = nullptr;
    QPlainTextEdit* m_info;
    QPushButton* m_start = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_clear = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    int m_appliedFocusRequests;
};
