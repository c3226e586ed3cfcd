#pragma once

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

struct termios;

// One serial device opened for an AT conversation. Opening takes the device for this process
// alone (TIOCEXCL plus an flock, so even root cannot open it twice) and puts the line into raw
// mode; closing gives back the settings found at open and the lock. Writes and reads are
// synchronous on the caller's thread.
class AMSerialPort {
public:
    static constexpr int BufferSize = 4096;

    AMSerialPort(const QString& path, const QString& name, const QString& type);
    ~AMSerialPort();
    AMSerialPort(const AMSerialPort&) = delete;
    AMSerialPort& operator=(const AMSerialPort&) = delete;

    bool open();
    void close();
    bool isOpen() const { return m_fileDescriptor >= 0; }

    const QString& bsdPath() const { return m_bsdPath; }
    const QString& serviceName() const { return m_serviceName; }
    const QString& serviceType() const { return m_serviceType; }
    int fileDescriptor() const { return m_fileDescriptor; }

    double readTimeout() const { return m_readTimeout; }
    void setReadTimeout(double seconds) { m_readTimeout = seconds; }

    // One answer: bytes until the line has been quiet for the read time-out, until a final
    // result code or the prompt arrives, or until the buffer is full. A null string when
    // nothing arrived, the wait failed, or the bytes are not UTF-8. graceSeconds (scaled by
    // Timing) lengthens the window for an answer that only comes after the network has been
    // asked: the read then lasts up to grace + time-out unless a final result code ends it.
    QString readStringUsingEncoding(double graceSeconds = 0.0);
    // The bytes waiting on the line now, without waiting for more (nothing when none).
    QByteArray readAvailable();
    // The string as UTF-8 in one write; false for an empty string or a short write.
    bool writeString(const QString& text);

private:
    QString m_bsdPath;
    QString m_serviceName;
    QString m_serviceType;
    std::atomic<int> m_fileDescriptor{-1};
    std::unique_ptr<termios> m_originalOptions;
    std::unique_ptr<termios> m_options;
    char m_buffer[BufferSize];
    double m_readTimeout = 0.0;
    std::mutex closeLock;
};
