#pragma once

#include "sending/Send_Msg_Info.h"

#include <QObject>
#include <QString>

class DeviceSelection;
class Recipients;
class SMS_Sending;
class SendCommandHost;
struct SendingOptions;

// The main window's Send command: checks the list and the options, offers to apply the
// composer's message to the list, checks every chosen device on the main window's engine, fills
// the sending device chooser with those that answered and opens the sending window.
class SendCommand : public QObject {
    Q_OBJECT
public:
    SendCommand(SendCommandHost& window, Recipients& recipients, DeviceSelection& selection,
                SMS_Sending& sending, QObject* parent = nullptr);

    void Send_SMS_Btn();
    void Send_SMS_BY_Multi_Port();
    void GSM_Chk_Port_And_Send_Msg();

    Send_Msg_Info& applyDialog() { return m_applyDialog; }

private:
    // Checks one selected device on the main window's engine; on success it joins the sending
    // chooser. False when it did not answer; description names it for the message.
    bool checkDevice(const QString& entry, QString& description);
    SendingOptions takeOptions() const;

    SendCommandHost& m_window;
    Recipients& m_recipients;
    DeviceSelection& m_selection;
    SMS_Sending& m_sending;
    Send_Msg_Info m_applyDialog;
    bool m_running = false;
};
