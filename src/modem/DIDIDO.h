#pragma once

#include "modem/AMSerialPort.h"
#include "modem/AtChannel.h"
#include "modem/DeviceDetails.h"
#include "modem/ModemSetup.h"
#include "modem/ProbeDescriptors.h"
#include "modem/SimLock.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

// The modem engine: one phone or GSM modem on one serial device, reached through a probe
// descriptor (proves the device is there and free) and a port object that carries the AT
// conversation. One thread drives an engine at a time; different engines run side by side.
//
// The engine offers the operations its callers use and leaves the work to the pieces below
// it: the command channel, the set-up commands, the scan and its queries, and the sending of
// a message. None of them calls back into the engine.
//
// Every command operation takes the caller's descriptor only to name the device in log lines;
// the conversation itself always goes through the port object.
class PortEnumerator;
class ScanSink;

class DIDIDO : public ModemSetup {
public:
    DIDIDO();
    ~DIDIDO();
    DIDIDO(const DIDIDO&) = delete;
    DIDIDO& operator=(const DIDIDO&) = delete;

    // --- Serial port -------------------------------------------------------------------------
    int OpenSerialPort(const QString& path);
    void CloseSerialPort(int fd);
    // Afterwards port() is open on path (its descriptor stored in fd) or null.
    void initPort_with_decp(const QString& path, int& fd);
    // Why the last OpenSerialPort failed, for the user (the program holding the device, or the
    // group to join); "" when the cause is none of those.
    QString openProblem() const;
    AMSerialPort* port() const { return m_channel.port(); }
    // Replaces the port object; the old one is released, which gives back its device.
    void setPort(std::unique_ptr<AMSerialPort> port);
    static QByteArray NString_To_Command_Char(const QString& text);

    // --- AT command channel --------------------------------------------------------------------
    // Takes off and logs what waits on the line, then writes the command.
    bool Write_Command(int fd, const QByteArray& command);
    // graceSeconds: extra time for the answer's first byte (see AMSerialPort).
    bool Read_Command(int fd, const QString& expected, double graceSeconds = 0.0);
    // The connection checks and the set-up commands (ATZ_reset_Modem, Set_CMEE_Error,
    // PDU_or_Text_SMS, SET_Custom_SMSC_Number, Get_SMS_Error, ...) are the engine's own through
    // ModemSetup, on this engine's channel.

    // --- Sending ---------------------------------------------------------------------------------
    // One message to one number in text format (AT+CMGF=1) or in PDU format (AT+CMGF=0), long
    // ones as a series. False only with "Device Connection Error!" (the device could not be
    // written to, stopped answering, or the message could not be encoded); otherwise the
    // verdict is in return_status: "Message sent successfully.", the device's error text, or
    // "Stopped." when the stop request came between the parts of a series. sms_det (the
    // device's "SMS_CAPABLE" detail) is taken for the callers' sake and not needed here.
    bool Send_Text_SMS(int fd, const QString& number, const QString& message,
                       const QString& smsc_num, bool flash_sms, bool unicode_sms,
                       const QString& port_name_str, QString& return_status,
                       const QString& sms_det);
    bool Send_PDU_SMS(int fd, const QString& number, const QString& message,
                      const QString& smsc_num, bool flash_sms, bool unicode_sms,
                      QString& return_status, const QString& sms_det);
    // The sending run's stop request, read between the parts of a series; null: never stopped.
    // The flag must outlive the sends.
    void setStopRequestFlag(const std::atomic<bool>* flag) { m_stopRequest = flag; }

    // --- SIM card ------------------------------------------------------------------------------
    // Sends the PIN the user typed, once; never repeated by the engine.
    SimLock::Entry Enter_SIM_PIN(int fd, const QString& pin);

    // --- Device discovery ----------------------------------------------------------------------
    // Collects the serial ports; 0, or the device registry's error code (logged).
    int FindModems(PortEnumerator& iterator);
    // The whole scan of the ports FindModems collected, on the calling thread: every phone that
    // can send messages is listed in the sink once, with its details. The sink is called from
    // this thread; the stop request is read after each device. Leaves every device closed.
    void GetModemPath(PortEnumerator& iterator, ScanSink& sink);
    // Reads the device's details into details(); false when a write failed.
    bool Read_Ph_Values_NEW(int fd);
    QString Get_IMEI_Number(int fd);
    bool Check_Msg_Sending_Supported(int fd);
    // True when another device path of the sink's list belongs to the phone with this IMEI.
    bool Find_IMEI_already_listed(const QString& imei, const QString& path, const ScanSink& sink);
    // The details of the device read last.
    const DeviceDetails& details() const { return m_details; }
    DeviceDetails& details() { return m_details; }

    // --- Fields --------------------------------------------------------------------------------
    const QString& m_sLastResponse() const { return m_channel.lastResponse(); }
    void setM_sLastResponse(const QString& response) { m_channel.setLastResponse(response); }
    const QString& m_port_name() const { return m_channel.portName(); }
    void setM_port_name(const QString& path) { m_channel.setPortName(path); }

private:
    // Built after the ModemSetup base, which only keeps a reference to it until then.
    AtChannel m_channel;
    ProbeDescriptors m_probes;
    const std::atomic<bool>* m_stopRequest = nullptr;
    DeviceDetails m_details;
    std::mutex closeLock;
};
