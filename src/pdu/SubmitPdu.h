#pragma once

#include <QByteArray>
#include <QString>

// An SMS-SUBMIT PDU as the network and the recipient's phone see it, field by field.
// `error` is empty when the PDU decoded; otherwise it says what is wrong and the fields hold
// what was read before the fault.
struct SubmitPdu {
    enum class Alphabet { Gsm7Bit, EightBit, Ucs2 };
    enum class ValidityFormat { Absent, Enhanced, Relative, Absolute };

    QString error;
    bool ok() const { return error.isEmpty(); }

    // Service-centre field: absent when it is the single octet 00.
    bool hasServiceCentre = false;
    QString serviceCentre; // "+" in front when the type says international
    int serviceCentreType = 0;

    int firstOctet = 0;
    bool rejectDuplicates = false;
    bool statusReportRequest = false;
    bool userDataHeaderPresent = false;
    bool replyPath = false;
    ValidityFormat validityFormat = ValidityFormat::Absent;

    int messageReference = 0;
    QString destination; // "+" in front when the type says international
    int destinationType = 0;
    int protocolIdentifier = 0;

    int dataCodingScheme = 0;
    Alphabet alphabet = Alphabet::Gsm7Bit;
    int messageClass = -1; // 0 (flash) to 3; -1 when the coding scheme gives none

    QByteArray validityPeriod; // the field's octets as sent
    int validityMinutes = -1;  // for a relative period (plain or enhanced), else -1

    int userDataLength = 0; // septets (7-bit, header included) or octets

    // Concatenation element of the user-data header (element 00 or 08).
    bool concatenated = false;
    int referenceBits = 0; // 8 or 16
    int reference = 0;
    int partsTotal = 0;
    int partNumber = 0;

    QString text;       // 8-bit data is given octet by octet as Latin-1
    int tpduLength = 0; // octets after the service-centre field, the number AT+CMGS takes
};
