#pragma once

#include "modem/AMSerialPort.h"

#include <QByteArray>
#include <QString>

#include <memory>

// The AT command channel of one engine: the port object the conversation goes through, one
// command written and one answer read up to its final result code, and the last answer for the
// callers to parse. Whatever waits on the line before a command (a late answer, the echo of a
// line feed, an unsolicited line) is taken off and logged first, so that it is never read as
// that command's answer; unsolicited lines inside an answer are logged and left out of it.
// One thread drives a channel at a time.
//
// Every operation takes the caller's descriptor only to name the device in log lines.
class AtChannel {
public:
    AtChannel();
    ~AtChannel();
    AtChannel(const AtChannel&) = delete;
    AtChannel& operator=(const AtChannel&) = delete;

    AMSerialPort* port() const { return m_port.get(); }
    // Replaces the port object; the old one is released, which gives back its device.
    void setPort(std::unique_ptr<AMSerialPort> port);
    // Afterwards port() is open on path (its descriptor stored in fd) or null; a port already
    // open on path is kept.
    void attach(const QString& path, int& fd);
    // Closes and drops the port object.
    void release();
    // The device path last opened through this channel's engine.
    const QString& portName() const { return m_portName; }
    void setPortName(const QString& path) { m_portName = path; }

    // Takes off what waits on the line, then writes the command; false when nothing could be
    // written.
    bool writeCommand(int fd, const QByteArray& command);
    // Writes a message body or its end mark as it is: the device is taking a message, so
    // nothing is taken off the line first.
    bool writeBody(const QByteArray& bytes);
    // Reads the answer to the last command into lastResponse() (trimmed, without unsolicited
    // lines, and without the echo of a message body). True when it holds expected and its verdict
    // is not an error. graceSeconds: extra time for the first byte of an answer that waits for the
    // network.
    bool read(int fd, const QString& expected, double graceSeconds = 0.0);

    const QString& lastResponse() const { return m_lastResponse; }
    void setLastResponse(const QString& response) { m_lastResponse = response; }
    // Everything heard since the last call, oldest first: what waited on the line before each
    // command and each answer read (the last few KiB).
    QString takeHeard();

private:
    void drain(int fd);
    void hear(const QString& text);

    std::unique_ptr<AMSerialPort> m_port;
    QString m_portName;
    QString m_lastResponse;
    QString m_commandName; // "+CSQ" while the answer to AT+CSQ is awaited
    QString m_heard;
};
