#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

class AtChannel;
class ModemSetup;

// One send of one message through one engine, in text format or in PDU format: the choice of
// character set, the decision between a single message and a series, the submission of each
// part (command, prompt, body, end mark, answer, recovery) and the verdict. Lives for one send
// on the caller's thread.
//
// The verdict is a status text and a flag: false only with "Device Connection Error!"; every
// other outcome is true and the status says "Message sent successfully.", gives the device's
// first error text, or "Stopped." when the stop request cut a series short.
class SmsSubmission {
public:
    static inline const QString SentStatus = QStringLiteral("Message sent successfully.");
    static inline const QString ConnectionErrorStatus = QStringLiteral("Device Connection Error!");
    static inline const QString StoppedStatus = QStringLiteral("Stopped.");

    SmsSubmission(AtChannel& channel, ModemSetup& setup, int fd,
                  const std::atomic<bool>* stopRequest);

    bool sendText(const QString& number, const QString& message, const QString& smsc, bool flash,
                  bool unicode, const QString& portPath, QString& status);
    bool sendPdu(const QString& number, const QString& message, const QString& smsc, bool flash,
                 bool unicode, QString& status);

    // The texts of the separate messages a long text-format message is sent as: at most 150
    // characters (64 UTF-16 units for UCS-2) each, a GSM part also at most 160 septets so that
    // a text full of escaped characters still fits one message, and a surrogate pair never cut.
    static QStringList textParts(const QString& message, bool ucs2);
    // The text with every control character but CR and LF replaced by a space: in text
    // format Ctrl-Z would end the body early and Escape abort it, and the rest would run as a
    // command.
    static QString textBody(const QString& text);
    // The verdict of a message the device answered only during the recovery rounds, from what
    // was heard meanwhile: the first final result code, when it is an error or an OK that
    // follows "+CMGS"; "" when nothing heard is the message's answer.
    static QString lateVerdict(const QString& heard);
    // Octets of an SMS-SUBMIT PDU after its service-centre field: what AT+CMGS takes.
    static int tpduLength(const QString& pdu, const QString& smsc);

    // The PDUs a PDU-format send submits, in order, each with its AT+CMGS length: one for a
    // message that fits a single PDU, else the parts of a concatenated message (a new
    // concatenation reference each call). No parts when the message cannot be encoded.
    struct PduPart {
        QString pdu;
        int tpduLength = 0;
    };
    struct PduMessage {
        bool concatenated = false;
        QList<PduPart> parts;
    };
    static PduMessage pduMessage(const QString& number, const QString& message, const QString& smsc,
                                 bool flash, bool unicode);

private:
    enum class Fit { Single, Long, Unencodable };
    struct SingleCheck {
        Fit fit = Fit::Long;
        QString pdu;
        int tpduLength = 0;
    };

    static SingleCheck checkSingle(const QString& message, const QString& number,
                                   const QString& smsc, bool flash, bool ucs2);

    bool textGsmRoute(const QString& number, const QString& message, const QString& smsc,
                      bool flash);
    bool textUcs2Route(const QString& number, const QString& message, const QString& smsc,
                       bool flash);
    bool pduRoute(const QString& number, const QString& message, const QString& smsc, bool flash,
                  bool unicode);
    // UCS-2 text goes in the device's hexadecimal character set when it has one; the number
    // then goes in that set too.
    bool submitUcs2Text(const QString& number, const QString& text, const QString& label);
    // Parts 1..count, each followed by the pause that paces the phone; the stop request is
    // looked at before the first part and between parts.
    bool sendSeries(int count, const std::function<bool(int part)>& sendPart);
    // One message to the device; false only when the device is gone.
    bool submit(const QByteArray& command, bool pduFormat, const QString& body,
                const QString& label);
    // The rounds of pause and "AT" after a message the device did not answer in time: the
    // answer to judge, none when the device said nothing at all.
    std::optional<QString> recover();
    // Switches to the first of the character sets the device lists: its name, "" when the
    // device lists none of them, nothing when the write failed.
    std::optional<QString> switchCharset(const QString& supported, const QStringList& preferred);

    bool stopRequested() const;
    // The first error of a send is its status.
    void noteError(const QString& error);
    bool finish(bool delivered, QString& status) const;

    AtChannel& m_channel;
    ModemSetup& m_setup;
    int m_fd;
    const std::atomic<bool>* m_stopRequest;
    QString m_status;
};
