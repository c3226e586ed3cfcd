#pragma once

#include <QString>
#include <QStringList>

// Reads the details of a phone out of its answers to the identification and status queries.
// Every function is pure: it takes the trimmed answer as read (echo, prefix and final "OK"
// included) and gives the text that the device's record shows. The engine sends the commands
// and decides what a failed read means; nothing here talks to a device.
class DeviceAnswerParser {
public:
    // What several phones answer to a query they do not implement, instead of ERROR; the engine
    // then asks the alternative command (AT+CGMI after AT+GMI, AT+GSN after AT+CGSN, ...).
    static const QString Undefined;
    // Stored as the service centre when a phone answers AT+CSCA? with it.
    static const QString CommandNotSupported;
    // The battery text for a status 2 answer and for an AT+CBC without a usable answer.
    static const QString NoBattery;
    static const QString PowerFault;
    static const QString SignalUnknown;

    enum class Quotes { Remove, Keep };

    // Removes "?", "<", ">", the final "OK" lines, the command's echo and prefixes (words) and,
    // unless kept, every double quote; then trims, drops a leading ":" and trims again.
    static QString cleanAnswer(const QString& answer, const QStringList& words, Quotes quotes);
    static bool isUndefined(const QString& value);

    // AT+GMI / AT+CGMI.
    static QString manufacturerFromGmi(const QString& answer);
    // AT+GMM / AT+CGMM; keeps what follows "MODEL=" or "Model:" when the phone adds it.
    static QString modelFromGmm(const QString& answer);
    // AT+CGSN, and AT+GSN as its alternative; a leading "IMEI" label is dropped.
    static QString imeiFromCgsn(const QString& answer);
    static QString imeiFromGsn(const QString& answer);
    // AT+CBC read with OK: "<status>,<level>[,<millivolts>]" as a battery text. A read that
    // failed or brought nothing shows NoBattery.
    static QString batteryFromCbc(const QString& answer);
    // AT+CSQ: "<rssi>,<ber>" as "Low (n)", "Medium (n)", "Good (n)", "High (n)" or "Unknown".
    static QString signalFromCsq(const QString& answer);
    // AT+COPS?: the operator's name, "" when the phone is registered with none.
    static QString operatorFromCops(const QString& answer);
    // AT+GMR / AT+CGMR; a revision over several lines keeps its lines.
    static QString revisionFromGmr(const QString& answer);
    // AT+CSCA?: the default service centre, quoted or not, in plain digits or in the phone's
    // hexadecimal character set (UCS2 or HEX), recognised by what it decodes to; type 145 makes
    // it international ("+").
    static QString serviceCentreFromCsca(const QString& answer);
    // The same with the phone's character set known ("UCS2"), which says how the number is
    // written.
    static QString serviceCentreInCharset(const QString& answer, const QString& charset);
    // AT+CSMS=? and AT+CMGS=? read with OK: false when the phone says it cannot do it.
    static bool smsCommandSupported(const QString& testAnswer);

    // The "SMSMode" and "SUPSMSMode" texts of a message-format code (0 none, 1 PDU only,
    // 2 text only, 3 both).
    static QString smsModeText(int formats);
    static QString supportedSmsModeText(int formats);

private:
    static QString imeiFrom(const QString& answer, const QStringList& words);
    static QString textInQuotes(const QString& text);
    static bool isInternationalType(const QString& afterNumber);
};
