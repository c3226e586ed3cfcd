#pragma once

#include "sending/DelayedDelivery.h"

#include <QString>

class DIDIDO;
class SMS_Sending;

// One device's part of a sending run, on its own thread: takes the next free row, sends it
// through its slot's engine, records the result, the sent item and the template, and pauses the
// whole run when delayed delivery is due. The last worker to end closes the run.
class SendingWorker {
public:
    struct Settings {
        int slot = 0;
        QString portName;
        int mode = 0; // 1 PDU, 2 text, 0 neither
        QString smscNumber;
        int fd = -1;
    };

    SendingWorker(SMS_Sending& run, const Settings& settings);
    void run();

private:
    bool start();
    void sendRows();
    void sendRow(int row);
    void record(int row, const QString& number, const QString& message, const QString& status);
    void applyPauseRule();
    void pause();
    // Logs an error that ended the worker and gives the row it held a result.
    void failed(const QString& reason);
    // Closes the device and counts this worker out; the last part of the run to end closes it.
    void finish();

    SMS_Sending& m_run;
    Settings m_settings;
    DIDIDO& m_engine;
    DelayedDelivery::Choice m_delay;
    QString m_dateText;
    QString m_capability;
    bool m_deviceFailed = false;
    // Passed the start checks: the full finish applies.
    bool m_started = false;
    // The row claimed and not yet recorded, -1 for none, and its send's status once known.
    int m_heldRow = -1;
    QString m_heldStatus;
};
