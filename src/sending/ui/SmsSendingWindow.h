#pragma once

#include <QDialog>

class SMS_Sending;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

// The sending window: the run's rows, its progress and the Stop, Close and Export buttons.
class SmsSendingWindow final : public QDialog {
    Q_OBJECT
public:
    SmsSendingWindow(SMS_Sending* controller, QWidget* parent = nullptr);

protected:
    // Closing the window goes through Cancel, which asks before stopping a run.
    void reject() override;

private:
    void refresh();

    SMS_Sending* m_controller;
    QTableView* m_table;
    QTableView* m_devices;
    QLabel* m_state;
    QLabel* m_advice;
    QLabel* m_total;
    QLabel* m_counter;
    QLabel* m_pause;
    QProgressBar* m_runBar;
    QProgressBar* m_activityBar;
    QPushButton* m_stop;
    QPushButton* m_close;
    QPushButton* m_export;
};
