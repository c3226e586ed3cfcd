#pragma once

#include "pdu/SubmitPdu.h"

#include <QByteArray>
#include <QString>

// Reads an SMS-SUBMIT PDU (the hexadecimal body a device gets after AT+CMGS in PDU mode)
// the way the network and the recipient's phone do, and shows the text the phone would
// display. It has its own alphabet tables and bit handling, so that it can check the encoder
// rather than mirror it. Malformed input gives a result with an error message, never a crash.
class PduDecoder {
public:
    // The hex string starts with the service-centre field ("00" when there is none).
    static SubmitPdu decode(const QString& hex);

private:
    explicit PduDecoder(QByteArray octets);

    bool run();
    bool fail(const QString& message);
    bool need(int count, const char* field);
    quint8 take();

    bool readServiceCentre();
    bool readDestination();
    bool readDataCodingScheme();
    bool readValidityPeriod();
    bool readUserData();
    bool readHeader(const QByteArray& header);
    QString gsmText(const QByteArray& userData, int firstSeptet, int septetCount) const;
    // Digits of an address; a filler inside the counted digits is an error.
    QString semiOctetDigits(const QByteArray& octets, int digitCount);
    static int relativeMinutes(quint8 value);

    QByteArray m_octets;
    int m_pos = 0;
    SubmitPdu m_result;
};
