#pragma once

#include <QByteArray>
#include <QString>

// One message a virtual modem accepted, as the recipient's phone would show it, with how it
// travelled: the modem's message format, the coding, the concatenation header and the
// service centre it went through.
struct SubmittedMessage {
    QString modem;
    QString mode; // "pdu" or "text"
    QString number;
    QString text;
    QString alphabet;      // "gsm7", "8bit" or "ucs2"
    int messageClass = -1; // 0 is a flash message; -1 when the coding gives no class
    // Concatenation header; all 0 for a message that stands alone.
    int reference = 0;
    int total = 0;
    int sequence = 0;
    QString serviceCentre;

    bool concatenated() const { return total > 0; }
    // One line of JSON, line feed included.
    QByteArray toJsonLine() const;
};
