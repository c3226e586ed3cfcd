#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Builds the hexadecimal SMS-SUBMIT PDUs a device takes after AT+CMGS in PDU mode: GSM 7-bit
// text packed into septets, UCS-2 text, flash messages and the parts of a concatenated
// message. Also holds the hexadecimal helpers the encoders are made of and two decoders for
// hexadecimal device answers.
//
// A sender makes one object per message it sends: the text of a concatenated message is split
// once, at part 1, and kept here for the parts that follow. Objects are not shared between
// threads; the only process-wide state is the atomic counter of concatenation references.
class PDU {
public:
    // Text one part of a concatenated message carries after its 7-octet header.
    static constexpr int SeptetsPerPart = 152;
    static constexpr int Ucs2UnitsPerPart = 66;
    // The most a single message carries.
    static constexpr int SingleSeptets = 160;
    static constexpr int SingleUcs2Units = 70;

    // A whole SMS-SUBMIT PDU; "" when blnIncludeSMSC is false. strSMSCAddress "" leaves the
    // choice of service centre to the device. intActualPDULength is not used.
    QString EncodePDU(const QString& message, const QString& strDestinationAddress,
                      const QString& strSMSCAddress, int intActualPDULength, bool blnIncludeSMSC,
                      bool flash_msg, bool unicode) const;

    // Part curr_msg (from 1) of the concatenated message, with a 16-bit reference shared by
    // all its parts and new for every message. Part 1 splits the message; later calls with the
    // same alphabet reuse that split and ignore `message`. tot_msg must be
    // partCount(message, unicode): a header announcing another count would make the phone wait
    // for parts that never come, so a wrong total or a part outside 1..tot_msg gives "".
    QString Encode_UDH_PDU(const QString& message, const QString& strDestinationAddress,
                           const QString& strSMSCAddress, int intActualPDULength,
                           bool blnIncludeSMSC, bool flash_msg, int tot_msg, int curr_msg,
                           bool unicode);

    // How many parts Encode_UDH_PDU splits the message into: 7-bit parts of at most 152
    // septets that never end between an escape septet and its character, UCS-2 parts of at
    // most 66 units that never end between the two halves of a surrogate pair. At least 1.
    static int partCount(const QString& message, bool unicode);
    // True when the whole message fits one PDU: at most 160 septets (escapes count twice)
    // or 70 UTF-16 units. A 7-bit text of 160 characters or fewer can still need more septets.
    static bool fitsSingleMessage(const QString& message, bool unicode);

    static QString EncodeSMSCAddress(const QString& number);
    static QString EncodeDestinationAddress(const QString& number);
    // bInCountBytes: the length octet counts the octets that follow (service-centre form)
    // instead of the digits (destination form).
    static QString EncodeAddress(const QString& number, bool bInCountBytes);

    // GSM septets of the text, each escaped character as 0x1B followed by its code.
    static QByteArray MapTo7BitAlphabet(const QString& text);
    // Septet of the first character of `character`; blnEscapeChar tells whether it needs the
    // escape septet in front.
    static quint8 MapChar(const QString& character, bool& blnEscapeChar);

    static QString EncodeUserData(const QByteArray& septets);
    static QString EncodeUserData_16_bit(const QString& text);
    // Septets unpacked from hexadecimal octets, each given as the character of its code.
    static QString DecodeUserData(const QString& hex);
    // Each group of four hexadecimal digits as the UTF-16 unit of that value.
    static QString DecodeUserData_16_bit(const QString& hex);

    // Two uppercase hexadecimal digits of the value's low octet.
    static QString BCDEncode(int value);
    static QString PadZero(const QString& text, int length);
    static QString Mid_String(const QString& text, int iFirst, int nCount);
    static QString reverseString(const QString& text);
    static int hex2dec(QChar digit);
    static quint64 hex2int(const QString& hex);
    // Eight binary digits of a byte, most significant first.
    static QString ConvertToBinary(int byte);
    static quint64 BinToDec(const QString& bits);
    // Binary digits of the value without leading zeros ("0" for zero).
    static QString Dec_Bin(quint64 value);
    // 2 to the power n; 0 when n is outside 0..63.
    static quint64 Power2(int n);

private:
    // One part of a concatenated message: its user data in hex and its length in septets
    // (7-bit) or octets (UCS-2), header excluded.
    struct Part {
        QString userData;
        int length = 0;
    };

    static QList<qsizetype> septetPartEnds(const QByteArray& septets);
    static QList<qsizetype> ucs2PartEnds(const QString& text);
    static QList<Part> splitParts(const QString& message, bool unicode);
    static QString dataCodingScheme(bool flash, bool unicode);

    QList<Part> m_parts;
    bool m_unicode = false;
    quint16 m_reference = 0;
};
