/*
 * Table-driven checks of the functions that turn a phone's raw answers into display text, and of
 * DeviceDetails building the record the wizard lists. Each Case pairs a parse function with an
 * answer, held as the engine keeps it, and the text expected back. expectAll runs every case and
 * prints the answer on failure. The tables cover echoed commands, answer prefixes, quoting,
 * service-centre number formats and character sets, battery and signal bands, SMS support and the
 * mode codes.
 */
#include "modem/DeviceAnswerParser.h"
#include "modem/DeviceDetails.h"

#include <gtest/gtest.h>

#include <ostream>

// Readable failures: gtest prints a QString's text instead of its bytes.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using Parse = QString (*)(const QString&);

// One parser call and the text it must return.
struct Case {
    Parse parse;
    QString answer; // as the engine holds it: the trimmed read, echo and final OK included
    QString expected;
};

// EXPECT keeps going after a failure, so every case in the list is checked and reported.
void expectAll(const std::initializer_list<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(c.parse(c.answer), c.expected) << "answer: " << c.answer.toStdString();
}

const auto Manufacturer = DeviceAnswerParser::manufacturerFromGmi;
const auto Model = DeviceAnswerParser::modelFromGmm;
const auto Revision = DeviceAnswerParser::revisionFromGmr;
// Fixes the character set so the charset-aware parser fits the Parse signature; a lambda that
// captures nothing converts to a function pointer.
const Parse CentreInHex = [](const QString& answer) {
    return DeviceAnswerParser::serviceCentreInCharset(answer, QStringLiteral("HEX"));
};
const Parse CentreInUcs2 = [](const QString& answer) {
    return DeviceAnswerParser::serviceCentreInCharset(answer, QStringLiteral("UCS2"));
};
const Parse CentreInGsm = [](const QString& answer) {
    return DeviceAnswerParser::serviceCentreInCharset(answer, QStringLiteral("GSM"));
};
// IMEIs come from two commands, +CGSN and +GSN, each with its own parser.
const auto ImeiCgsn = DeviceAnswerParser::imeiFromCgsn;
const auto ImeiGsn = DeviceAnswerParser::imeiFromGsn;

TEST(DeviceAnswerParser, Identification) {
    // The expected values show the echo line, "+CGMI:"-style prefixes, surrounding quotes or angle
    // brackets and the final OK all removed. A multi-line revision keeps its inner CRLFs, and a
    // quoted list yields the value after "MODEL=".
    expectAll({
        {Manufacturer, "Nokia\r\n\r\nOK", "Nokia"},
        {Manufacturer, "AT+CGMI\r\r\nSIEMENS\r\n\r\nOK", "SIEMENS"}, // echo on
        {Manufacturer, "+CGMI: \"Motorola\"\r\n\r\nOK", "Motorola"},
        {Manufacturer, "+GMI: <huawei>\r\n\r\nOK", "huawei"},
        {Manufacturer, "Undefined\r\n\r\nOK", "Undefined"},
        // The final OK goes, an "OK" inside a name stays.
        {Model, "AT+GMM\r\r\nNOKIA 6310i\r\n\r\nOK", "NOKIA 6310i"},
        {Model, "MULTIBAND  900E  1800 \r\n\r\nOK", "MULTIBAND  900E  1800"},
        {Model, "+CGMM: \"E2\"\r\n\r\nOK", "E2"},
        {Model, "+CGMM: \"GSM900\",\"GSM1800\",\"GSM1900\",\"MODEL=E2\"\r\n\r\nOK", "E2"},
        {Model, "AT+CGMM\r\r\nModel: X200\r\n\r\nOK", "X200"},
        {Model, "Undefined\r\n\r\nOK", "Undefined"},
        {Revision, "V 08.62\r\n24-07-09\r\nRM-520\r\n(c) Nokia\r\n\r\nOK",
         "V 08.62\r\n24-07-09\r\nRM-520\r\n(c) Nokia"},
        {Revision, "+CGMR: \"R564_G_12.00.47P\"\r\n\r\nOK", "R564_G_12.00.47P"},
        {Revision, "AT+CGMR\r\r\n+CGMR: 11.608.09.00.00\r\n\r\nOK", "11.608.09.00.00"},
        {ImeiCgsn, "351234567890123\r\n\r\nOK", "351234567890123"},
        {ImeiCgsn, "AT+CGSN\r\r\n+CGSN: 351234567890123\r\n\r\nOK", "351234567890123"},
        {ImeiCgsn, "+CGSN: IMEI351234567890123\r\n\r\nOK", "351234567890123"},
        {ImeiCgsn, "IMEI: 351234567890123\r\n\r\nOK", "351234567890123"},
        {ImeiCgsn, "+CGSN: \"351234567890123\"\r\n\r\nOK", "351234567890123"},
        {ImeiCgsn, "Undefined\r\n\r\nOK", "Undefined"},
        {ImeiGsn, "AT+GSN\r\r\n351234567890123\r\n\r\nOK", "351234567890123"},
    });
    // isUndefined holds for the parsed text "Undefined" alone, not for text that merely starts
    // with it.
    EXPECT_TRUE(DeviceAnswerParser::isUndefined(Manufacturer("AT+GMI\r\r\nUndefined\r\n\r\nOK")));
    EXPECT_FALSE(DeviceAnswerParser::isUndefined(Manufacturer("Undefined vendor\r\n\r\nOK")));
}

TEST(DeviceAnswerParser, BatteryAndSignalTables) {
    const auto battery = DeviceAnswerParser::batteryFromCbc;
    const auto signal = DeviceAnswerParser::signalFromCsq;
    // Battery status 0 gives the level with "%", 1 adds the charging note, 2 and 3 map to fixed
    // texts and 4 gives the bare level; a third voltage field is ignored. Signal 99 or an empty
    // value is Unknown. Otherwise 0–8 is Low, 9–14 Medium, 15–18 Good and 19 up High, with the raw
    // value in parentheses.
    expectAll({
        {battery, "+CBC: 0,80\r\n\r\nOK", "80%"},
        {battery, "AT+CBC\r\r\n+CBC: 1,80\r\n\r\nOK", "80% ( Charging )"},
        {battery, "+CBC: 2,0\r\n\r\nOK", DeviceAnswerParser::NoBattery},
        {battery, "+CBC: 3,0\r\n\r\nOK", DeviceAnswerParser::PowerFault},
        {battery, "+CBC: 4,55\r\n\r\nOK", "55"},
        {battery, "+CBC: 0, 65\r\n\r\nOK", "65%"},
        {battery, "+CBC: 0,100,4187\r\n\r\nOK", "100%"}, // level and voltage
        {signal, "+CSQ: 99,99\r\n\r\nOK", "Unknown"},
        {signal, "+CSQ: 0,99\r\n\r\nOK", "Low (0)"},
        {signal, "+CSQ: 8,99\r\n\r\nOK", "Low (8)"},
        {signal, "+CSQ: 9,0\r\n\r\nOK", "Medium (9)"},
        {signal, "+CSQ: 14,0\r\n\r\nOK", "Medium (14)"},
        {signal, "+CSQ: 15,0\r\n\r\nOK", "Good (15)"},
        {signal, "+CSQ: 18,0\r\n\r\nOK", "Good (18)"},
        {signal, "+CSQ: 19,0\r\n\r\nOK", "High (19)"},
        {signal, "AT+CSQ\r\r\n+CSQ: 31,0\r\n\r\nOK", "High (31)"},
        {signal, "+CSQ: ,99\r\n\r\nOK", "Unknown"},
    });
}

TEST(DeviceAnswerParser, Operator) {
    // The operator is the third field. Quotes are optional, a missing closing quote is tolerated,
    // an unquoted name ends at the next comma, and an answer with only the mode field gives empty
    // text.
    expectAll({
        {DeviceAnswerParser::operatorFromCops, "+COPS: 0,0,\"MTS RUS\"\r\n\r\nOK", "MTS RUS"},
        {DeviceAnswerParser::operatorFromCops, "AT+COPS?\r\r\n+COPS: 1,0,\"TELKOMSEL\",2\r\n\r\nOK",
         "TELKOMSEL"},
        {DeviceAnswerParser::operatorFromCops, "+COPS: 0,2,\"25001\"\r\n\r\nOK", "25001"},
        {DeviceAnswerParser::operatorFromCops, "+COPS: 0,0,\"Vodafone UK\r\n\r\nOK", "Vodafone UK"},
        {DeviceAnswerParser::operatorFromCops, "+COPS: 0,0,O2 - UK,2\r\n\r\nOK", "O2 - UK"},
        {DeviceAnswerParser::operatorFromCops, "+COPS: 0\r\n\r\nOK", ""}, // not registered
    });
}

TEST(DeviceAnswerParser, ServiceCentre) {
    const auto centre = DeviceAnswerParser::serviceCentreFromCsca;
    // Type 145 adds a leading plus when it is missing, while 129 leaves the number as it is. An
    // empty quoted number gives empty text, and an answer without +CSCA is returned unchanged.
    expectAll({
        {centre, "+CSCA: \"+79168999100\",145\r\n\r\nOK", "+79168999100"},
        {centre, "AT+CSCA?\r\r\n+CSCA: \"+447802092035\",145\r\n\r\nOK", "+447802092035"},
        // Type 145 is international whether or not a space follows the comma.
        {centre, "+CSCA: \"6281100000\",145\r\n\r\nOK", "+6281100000"},
        {centre, "+CSCA: \"6281100000\", 145\r\n\r\nOK", "+6281100000"},
        {centre, "+CSCA: \"07802092035\",129\r\n\r\nOK", "07802092035"},
        // Unquoted answers end at the first comma.
        {centre, "+CSCA: +447802092035,145\r\n\r\nOK", "+447802092035"},
        {centre, "+CSCA: 447802092035,145\r\n\r\nOK", "+447802092035"},
        {centre, "+CSCA: 07802092035,129\r\n\r\nOK", "07802092035"},
        // Character set "UCS2": four hexadecimal digits a character.
        {centre, "+CSCA: \"002B003400340037003800300032003000390032003000330035\",145\r\n\r\nOK",
         "+447802092035"},
        {centre, "+CSCA: \"00300037003800300032\",129\r\n\r\nOK", "07802"},
        {centre, "+CSCA: \"00300037003800300032\",145\r\n\r\nOK", "+07802"},
        // Character set "HEX": two digits a character.
        {centre, "+CSCA: \"2B343437383032303932303335\",145\r\n\r\nOK", "+447802092035"},
        // Plain numbers that happen to be valid hexadecimal stay as they are.
        {centre, "+CSCA: \"3031323334\",129\r\n\r\nOK", "3031323334"},
        {centre, "+CSCA: \"12345678\",129\r\n\r\nOK", "12345678"},
        {centre, "+CSCA: \"\",145\r\n\r\nOK", ""},
        {centre, "COMMAND NOT SUPPORT\r\n\r\nOK", "COMMAND NOT SUPPORT"},
        // With the phone's character set known: a national number in "HEX" looks like plain
        // digits, and only the set tells them apart.
        {CentreInHex, "+CSCA: \"3031323334\",129\r\n\r\nOK", "01234"},
        {CentreInGsm, "+CSCA: \"3031323334\",129\r\n\r\nOK", "3031323334"},
        {CentreInUcs2, "+CSCA: \"0030003100320033\",145\r\n\r\nOK", "+0123"},
        // A phone that answers in plain digits whatever its set.
        {CentreInUcs2, "+CSCA: \"+447802092035\",145\r\n\r\nOK", "+447802092035"},
    });
}

TEST(DeviceAnswerParser, SmsCapabilityAndModes) {
    // Support is shown by a +CSMS list or a bare OK to the test command; an unsupported-command
    // text or a CME error means none.
    const std::pair<QString, bool> answers[] = {
        {"+CSMS: (0,1)\r\n\r\nOK", true},
        {"AT+CMGS=?\r\r\nOK", true},
        {"+CMGS: COMMAND NOT SUPPORT\r\n\r\nOK", false},
        {"+CME ERROR: 4", false},
    };
    for (const auto& [answer, supported] : answers)
        EXPECT_EQ(DeviceAnswerParser::smsCommandSupported(answer), supported)
            << answer.toStdString();

    // Code 0 gives "NONE", 1 PDU, 2 text, and 3 both, with PDU as the chosen mode; 4 is outside
    // the table and gives empty texts. The supported list is delimited by semicolons, with one at
    // each end.
    const std::tuple<int, QString, QString> modes[] = {
        {0, "NONE", "NONE"},
        {1, "PDU Mode", ";PDU Mode;"},
        {2, "Text Mode", ";Text Mode;"},
        {3, "PDU Mode", ";PDU Mode;Text Mode;"},
        {4, "", ""},
    };
    for (const auto& [code, mode, supported] : modes) {
        EXPECT_EQ(DeviceAnswerParser::smsModeText(code), mode) << code;
        EXPECT_EQ(DeviceAnswerParser::supportedSmsModeText(code), supported) << code;
    }
}

TEST(DeviceDetails, RecordHasEveryKeyWithTheScanDefaults) {
    // forPort takes COM_PORT from the path's last part, "/dev/ttyACM1" giving "ttyACM1", and fills
    // the scan defaults.
    DeviceDetails details = DeviceDetails::forPort("/dev/ttyACM1");
    details.Port_IMEI = DeviceAnswerParser::imeiFromCgsn("351234567890123\r\n\r\nOK");
    details.Manuf = DeviceAnswerParser::manufacturerFromGmi("+CGMI: \"Motorola\"\r\n\r\nOK");
    details.Model = DeviceAnswerParser::modelFromGmm("+CGMM: \"E2\"\r\n\r\nOK");
    details.battery = DeviceAnswerParser::batteryFromCbc("+CBC: 1,80\r\n\r\nOK");
    details.signal_str = DeviceAnswerParser::signalFromCsq("+CSQ: 18,0\r\n\r\nOK");
    details.oprator = DeviceAnswerParser::operatorFromCops("+COPS: 0,0,\"MTS RUS\"\r\n\r\nOK");
    // The answer has a single CRLF before OK and still parses.
    details.revision = DeviceAnswerParser::revisionFromGmr("+CGMR: \"R564_G_12.00.47P\"\r\nOK");
    // No trailing OK here; type 145 still adds the plus, giving "+6281100000".
    details.def_smsc = DeviceAnswerParser::serviceCentreFromCsca("+CSCA: \"6281100000\",145");
    details.sms_mode = DeviceAnswerParser::smsModeText(3);
    details.sup_sms_mode = DeviceAnswerParser::supportedSmsModeText(3);

    // All 17 keys appear. Those not parsed above keep their defaults: State "0", empty port status
    // and custom centre, UseCusSMSC "N" and SMS_CAPABLE "Yes".
    const DeviceRecord expected{
        {"State", "0"},
        {"COM_PORT", "ttyACM1"},
        {"PORT_DETAL", "/dev/ttyACM1"},
        {"PORT_STATUS", ""},
        {"IMEI", "351234567890123"},
        {"Manufacture", "Motorola"},
        {"Model", "E2"},
        {"Battery", "80% ( Charging )"},
        {"Signal", "Good (18)"},
        {"Operator", "MTS RUS"},
        {"Revision", "R564_G_12.00.47P"},
        {"DefSMSC", "+6281100000"},
        {"CusSMSC", ""},
        {"UseCusSMSC", "N"},
        {"SMSMode", "PDU Mode"},
        {"SUPSMSMode", ";PDU Mode;Text Mode;"},
        {"SMS_CAPABLE", "Yes"},
    };
    EXPECT_EQ(details.toRecord(), expected);
}

} // namespace
