#include "modem/DeviceAnswerParser.h"

#include "common/PhoneNumberCheck.h"
#include "common/StringHelpers.h"
#include "modem/TeCharacterSet.h"

#include <QRegularExpression>

const QString DeviceAnswerParser::Undefined = QStringLiteral("Undefined");
const QString DeviceAnswerParser::CommandNotSupported = QStringLiteral("COMMAND NOT SUPPORT");
const QString DeviceAnswerParser::NoBattery =
    QStringLiteral("Device does not have a battery connected.");
const QString DeviceAnswerParser::PowerFault = QStringLiteral("Recognized power fault.");
const QString DeviceAnswerParser::SignalUnknown = QStringLiteral("Unknown");

namespace {

const QStringList ManufacturerWords = {"AT+GMI", "AT+CGMI", "+GMI", "+CGMI"};
const QStringList ModelWords = {"AT+GMM", "AT+CGMM", "+GMM", "+CGMM"};
const QStringList CgsnWords = {"AT+CGSN", "+CGSN"};
const QStringList GsnWords = {"AT+CGSN", "+CGSN", "AT+GSN"};
const QStringList BatteryWords = {"AT+CBC", "+CBC"};
const QStringList SignalWords = {"AT+CSQ", "+CSQ"};
const QStringList OperatorWords = {"AT+COPS", "+COPS"};
const QStringList RevisionWords = {"AT+GMR", "+GMR", "AT+CGMR", "+CGMR"};
const QStringList ServiceCentreWords = {"AT+CSCA", "+CSCA"};

const QString ModelLabel = QStringLiteral("MODEL");
const QString ImeiLabel = QStringLiteral("IMEI");
const QString InternationalType = QStringLiteral("145");
const QChar Quote = QLatin1Char('"');
const QChar Comma = QLatin1Char(',');
const QChar Plus = QLatin1Char('+');

// The final result code on a line of its own. Only whole lines go: "OK" inside a name (a
// "NOKIA 6310i" model) is part of the value.
const QRegularExpression FinalOkLine(QStringLiteral("(*ANYCRLF)(?m)^[ \\t]*OK[ \\t]*$"));

// The phone-number test of number admission (its result is true for an invalid number).
bool isPhoneNumber(const QString& text) {
    return !Check_Ph_Number(text, false);
}

} // namespace

QString DeviceAnswerParser::cleanAnswer(const QString& answer, const QStringList& words,
                                        Quotes quotes) {
    QString text = answer;
    text.remove(FinalOkLine);
    text.remove(QLatin1Char('?'));
    text.remove(QLatin1Char('<'));
    text.remove(QLatin1Char('>'));
    if (quotes == Quotes::Remove)
        text.remove(Quote);
    for (const QString& word : words)
        text.remove(word);
    text = Trim_Str(text);
    if (text.startsWith(QLatin1Char(':')))
        text = Trim_Str(text.mid(1));
    return text;
}

bool DeviceAnswerParser::isUndefined(const QString& value) {
    return value == Undefined;
}

QString DeviceAnswerParser::manufacturerFromGmi(const QString& answer) {
    return cleanAnswer(answer, ManufacturerWords, Quotes::Remove);
}

QString DeviceAnswerParser::modelFromGmm(const QString& answer) {
    const QString text = cleanAnswer(answer, ModelWords, Quotes::Remove);
    // Motorola phones list their bands before "MODEL=E2"; others answer "Model: X200". The
    // name starts after the label and its one separator character.
    const qsizetype label = text.indexOf(ModelLabel, 0, Qt::CaseInsensitive);
    if (label < 0)
        return text;
    return Trim_Str(Mid_Str(text, label + ModelLabel.size() + 1));
}

QString DeviceAnswerParser::imeiFromCgsn(const QString& answer) {
    return imeiFrom(answer, CgsnWords);
}

QString DeviceAnswerParser::imeiFromGsn(const QString& answer) {
    return imeiFrom(answer, GsnWords);
}

QString DeviceAnswerParser::imeiFrom(const QString& answer, const QStringList& words) {
    QString text = cleanAnswer(answer, words, Quotes::Remove);
    // Some phones label the number: "IMEI 351234..." or "IMEI: 351234...".
    if (text.startsWith(ImeiLabel)) {
        text = Trim_Str(text.mid(ImeiLabel.size()));
        if (text.startsWith(QLatin1Char(':')))
            text = Trim_Str(text.mid(1));
    }
    return text;
}

QString DeviceAnswerParser::batteryFromCbc(const QString& answer) {
    const QString text = cleanAnswer(answer, BatteryWords, Quotes::Remove);
    const QString status = text.left(1);
    // The level is the field after the status only; modems that add the voltage
    // ("0,80,4012") keep it out of the percentage.
    const QString level = text.size() > 1 && text.at(1) == Comma
                              ? Trim_Str(text.mid(2).section(Comma, 0, 0))
                              : QString();
    if (status == QLatin1String("0"))
        return level + QStringLiteral("%");
    if (status == QLatin1String("1"))
        return level + QStringLiteral("% ( Charging )");
    if (status == QLatin1String("2"))
        return NoBattery;
    if (status == QLatin1String("3"))
        return PowerFault;
    return level;
}

QString DeviceAnswerParser::signalFromCsq(const QString& answer) {
    const QString rssiText =
        Trim_Str(cleanAnswer(answer, SignalWords, Quotes::Remove).section(Comma, 0, 0));
    bool isNumber = false;
    const int rssi = rssiText.toInt(&isNumber);
    // 99 is the standard's "not known"; an answer without a number is no better.
    if (!isNumber || rssiText == QLatin1String("99"))
        return SignalUnknown;
    if (rssi <= 8)
        return QStringLiteral("Low (%1)").arg(rssi);
    if (rssi <= 14)
        return QStringLiteral("Medium (%1)").arg(rssi);
    if (rssi <= 18)
        return QStringLiteral("Good (%1)").arg(rssi);
    return QStringLiteral("High (%1)").arg(rssi);
}

QString DeviceAnswerParser::operatorFromCops(const QString& answer) {
    const QString text = cleanAnswer(answer, OperatorWords, Quotes::Keep);
    if (text.contains(Quote))
        return textInQuotes(text);
    // Unquoted: "<mode>,<format>,<operator>[,<act>]"; a phone without an operator answers
    // with the mode alone, which is no operator's name.
    const QStringList fields = text.split(Comma);
    return fields.size() > 2 ? Trim_Str(fields.at(2)) : QString();
}

QString DeviceAnswerParser::revisionFromGmr(const QString& answer) {
    return cleanAnswer(answer, RevisionWords, Quotes::Remove);
}

QString DeviceAnswerParser::serviceCentreFromCsca(const QString& answer) {
    return serviceCentreInCharset(answer, QString());
}

QString DeviceAnswerParser::serviceCentreInCharset(const QString& answer, const QString& charset) {
    const QString text = cleanAnswer(answer, ServiceCentreWords, Quotes::Keep);
    if (text == CommandNotSupported)
        return text;

    // "<number>",<type> as most phones answer, or <number>,<type> without quotes.
    QString number;
    QString afterNumber;
    const qsizetype open = text.indexOf(Quote);
    if (open >= 0) {
        number = textInQuotes(text);
        const qsizetype close = text.indexOf(Quote, open + 1);
        afterNumber = close < 0 ? QString() : text.mid(close + 1);
    } else {
        const qsizetype comma = text.indexOf(Comma);
        number = Trim_Str(comma < 0 ? text : text.left(comma));
        afterNumber = comma < 0 ? QString() : text.mid(comma);
    }

    // A phone whose character set is "UCS2" gives four hexadecimal digits per character,
    // one set to "HEX" two digits per character. Without the set, a plain number is told from
    // an encoded one by what the decoding gives.
    const QString decoded = TeCharacterSet::decode(number, charset);
    if (TeCharacterSet::isHexadecimal(charset) && !decoded.isEmpty()) {
        number = decoded;
    } else if (!number.startsWith(Plus)) {
        const QString ucs2 = TeCharacterSet::decodeHexCharacters(number, 4);
        const QString hex = TeCharacterSet::decodeHexCharacters(number, 2);
        if (isPhoneNumber(ucs2))
            number = ucs2;
        else if (hex.startsWith(Plus) && isPhoneNumber(hex))
            number = hex;
    }
    if (!number.isEmpty() && !number.startsWith(Plus) && isInternationalType(afterNumber))
        number.prepend(Plus);
    return number;
}

bool DeviceAnswerParser::smsCommandSupported(const QString& testAnswer) {
    return !testAnswer.contains(CommandNotSupported) &&
           !testAnswer.contains(QLatin1String("ERROR"));
}

QString DeviceAnswerParser::smsModeText(int formats) {
    switch (formats) {
    case 0:
        return QStringLiteral("NONE");
    case 1:
    case 3:
        return QStringLiteral("PDU Mode");
    case 2:
        return QStringLiteral("Text Mode");
    default:
        return QString();
    }
}

QString DeviceAnswerParser::supportedSmsModeText(int formats) {
    switch (formats) {
    case 0:
        return QStringLiteral("NONE");
    case 1:
        return QStringLiteral(";PDU Mode;");
    case 2:
        return QStringLiteral(";Text Mode;");
    case 3:
        return QStringLiteral(";PDU Mode;Text Mode;");
    default:
        return QString();
    }
}

// The text between the first two double quotes, or after the first when it is not closed.
QString DeviceAnswerParser::textInQuotes(const QString& text) {
    const qsizetype open = text.indexOf(Quote);
    if (open < 0)
        return text;
    const qsizetype close = text.indexOf(Quote, open + 1);
    return close < 0 ? text.mid(open + 1) : text.mid(open + 1, close - open - 1);
}

// The type field that follows the number: ",145" and ", 145" are both international.
bool DeviceAnswerParser::isInternationalType(const QString& afterNumber) {
    const QString rest = Trim_Str(afterNumber);
    if (!rest.startsWith(Comma))
        return false;
    return Trim_Str(rest.mid(1).section(Comma, 0, 0)) == InternationalType;
}
