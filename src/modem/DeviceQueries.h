#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class AtChannel;
class DeviceDetails;

// The identification and status queries a scan asks a phone, through a channel whose port is
// open: the capability probe, the IMEI, and the details of the device record. The answers are
// parsed by DeviceAnswerParser; this class decides what to send and what a failure means.
class DeviceQueries {
public:
    explicit DeviceQueries(AtChannel& channel);

    // Fills details from the phone's answers. A failed read leaves its field as it was (the
    // battery shows "no battery"); false at once when a write fails.
    bool Read_Ph_Values_NEW(int fd, DeviceDetails& details);
    // The IMEI, "" when the phone does not answer; "Undefined" when it answers so to both
    // commands.
    QString Get_IMEI_Number(int fd);
    // True when the phone answers AT and has both message commands (AT+CSMS, AT+CMGS).
    bool Check_Msg_Sending_Supported(int fd);

    struct Query;

private:
    enum class Asked { WriteFailed, ReadFailed, Answered };
    struct Reading {
        bool written = true;
        std::optional<QString> value; // none when a read failed
    };

    // One write and one read expecting "OK", with the last answer emptied first.
    Asked ask(int fd, const QByteArray& command);
    // The query's parsed answer, asking its alternative when the phone says "Undefined".
    Reading read(int fd, const Query& query);
    bool supports(int fd, const QByteArray& testCommand);

    AtChannel& m_channel;
};
