#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class AtChannel;

// The connection checks with their retries and the small set-up commands a conversation is
// made of (factory reset, verbose errors, message format, text-mode parameters, character set,
// service centre), and the translation of an error answer into a status text. Talks through
// the engine's channel; every answer is left in the channel's last response.
class ModemSetup {
public:
    // Maps a device path and a detail name ("DefSMSC") to that detail of the device selected
    // for sending; installed by the application.
    using PortDetailsLookup = std::function<QString(const QString& path, const QString& title)>;

    explicit ModemSetup(AtChannel& channel);

    bool Check_Connection(int fd);
    bool Check_Connection_For_Read(int fd, int tries);

    void ATZ_reset_Modem(int fd);
    void Set_CMEE_Error(int fd);
    QString GET_CSCS_Response(int fd);
    QString GET_CSCS_SUPPORTEDResponse(int fd);
    QString Get_Selected_CMGF_Mode(int fd);
    void SET_CMGF_PDU_MODE(int fd);
    void SET_CMGF_TEXT_MODE(int fd);
    bool Prepare_Modem_For_PDU_SMS(int fd);
    bool Prepare_Modem_For_Text_SMS(int fd);
    bool Set_Text_Mode_SMS_Param(int fd, bool flash, bool unicode);
    // 0 none, 1 PDU format only, 2 text format only, 3 both.
    int PDU_or_Text_SMS(int fd);
    bool More_SMS_Comnd(int fd);
    void SET_Custom_SMSC_Number(const QString& number, int fd);
    // The service centre the device has now (AT+CSCA?), "" when it does not tell.
    QString currentServiceCentre(int fd);
    // Puts the device's default service centre (its "DefSMSC" detail) back after a send
    // through a custom one.
    void GET_And_SET_Cus_SMSC(const QString& number, int fd, const QString& path);
    static QString Get_SMS_Error(const QString& answer);
    static void setPortDetailsLookup(PortDetailsLookup lookup);

private:
    // One write and one read expecting "OK"; false when either fails.
    bool runCommand(int fd, const QByteArray& command);
    // Writes, then reads without judging the answer.
    void sendUnjudged(int fd, const QByteArray& command);
    enum class RetryOutcome { Answered, WriteFailed, NoAnswer };
    // The rounds of pause, "AT" and read shared by both connection checks.
    RetryOutcome retryAt(int fd, int rounds, const char* writeFailedLog, const char* readFailedLog);
    // True when the read just done succeeded or the device only echoed "AT".
    bool answeredAt(bool readOk) const;
    // The phone's TE character set in upper case ("UCS2"), "" when it does not say.
    QString characterSet(int fd);

    AtChannel& m_channel;
};
