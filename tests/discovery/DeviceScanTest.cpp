#include "ScopedRuntimeFolder.h"

#include "modem/AMSerialPort.h"
#include "modem/DIDIDO.h"
#include "modem/DeviceListSink.h"
#include "modem/PortEnumerator.h"
#include "modem/VirtualPorts.h"
#include "support/ModemFixture.h"

#include <algorithm>
#include <ostream>

void PrintTo(const QString& text, std::ostream* out);

namespace {

// Scans of virtual modems registered as port0, port1, ... in a private ports folder, with the
// machine's own serial ports left out and every wait scaled down.
class DeviceScanTest : public ModemFixture {
protected:
    void SetUp() override {
        ModemFixture::SetUp();
        ASSERT_TRUE(m_runtime.isValid());
    }

    void startRegisteredModems(std::vector<ModemProfile> profiles) {
        startModems(std::move(profiles));
        if (HasFatalFailure())
            return;
        for (int i = 0; i < m_modems->count(); ++i)
            ASSERT_TRUE(VirtualPorts::registerPort(portName(i), modemPath(i)));
    }

    // Two digits, so that the paths sort in the order of the modems.
    static QString portName(int modem) {
        return QStringLiteral("port%1").arg(modem, 2, 10, QLatin1Char('0'));
    }
    static QString portPath(int modem) { return VirtualPorts::folder() + '/' + portName(modem); }

    static void scan(DeviceListSink& sink) {
        DIDIDO engine;
        PortEnumerator ports(PortEnumerator::Sources::VirtualOnly);
        EXPECT_EQ(engine.FindModems(ports), 0);
        engine.GetModemPath(ports, sink);
        EXPECT_EQ(engine.port(), nullptr);
    }

    ScopedRuntimeFolder m_runtime;
};

// What a listed phone's row holds besides the scan's defaults.
struct Listed {
    int modem;
    QString imei, manufacture, model, battery, signal, oprator, revision, defSmsc, smsMode,
        supSmsMode;
};

DeviceRecord recordOf(const Listed& row, const QString& path, const QString& name) {
    return DeviceRecord{
        {"State", "0"},
        {"COM_PORT", name},
        {"PORT_DETAL", path},
        {"PORT_STATUS", ""},
        {"IMEI", row.imei},
        {"Manufacture", row.manufacture},
        {"Model", row.model},
        {"Battery", row.battery},
        {"Signal", row.signal},
        {"Operator", row.oprator},
        {"Revision", row.revision},
        {"DefSMSC", row.defSmsc},
        {"CusSMSC", ""},
        {"UseCusSMSC", "N"},
        {"SMSMode", row.smsMode},
        {"SUPSMSMode", row.supSmsMode},
        {"SMS_CAPABLE", "Yes"},
    };
}

TEST_F(DeviceScanTest, ListsEveryPhoneThatCanSendOnceWithItsDetails) {
    ModemProfile hexCharset = profile("generic");
    hexCharset.charset = "HEX";
    ModemProfile textOnly = profile("noecho");
    textOnly.messageFormats = {1};
    textOnly.messageFormat = 1;
    startRegisteredModems({
        profile("generic"),   // 0
        profile("quirky"),    // 1
        profile("twoports"),  // 2: one phone ...
        profile("twoports"),  // 3: ... with two ports
        profile("silent"),    // 4
        profile("nosms"),     // 5
        profile("noimei"),    // 6
        hexCharset,           // 7
        profile("echoonly"),  // 8
        textOnly,             // 9
        profile("noimei"),    // 10: another phone that tells no IMEI
        profile("realphone"), // 11
    });

    DeviceListSink sink;
    scan(sink);

    const QString both = ";PDU Mode;Text Mode;";
    const Listed expected[] = {
        {0, "356938035643809", "Parvel", "VM-900", "85%", "High (21)", "Parvel Net", "1.0.0",
         "+447785016005", "PDU Mode", both},
        // Every identification through its alternative command, the service centre in UCS2.
        {1, "353918051234579", "QuirkTel", "X200", "80% ( Charging )", "Medium (12)",
         "Quirk Mobile", "V 08.62\r\n24-07-09\r\nRM-520", "+447802092035", "PDU Mode", both},
        {2, "356938035643825", "Parvel", "VM-900", "85%", "High (21)", "Parvel Net", "1.0.0",
         "+447785016005", "PDU Mode", both},
        // Listed under the word it says for its IMEI; the next such phone counts as a repeat.
        {6, "Undefined", "Parvel", "VM-900", "85%", "High (21)", "Parvel Net", "1.0.0",
         "+447785016005", "PDU Mode", both},
        // The service centre in the "HEX" character set.
        {7, "356938035643866", "Parvel", "VM-900", "85%", "High (21)", "Parvel Net", "1.0.0",
         "+447785016005", "PDU Mode", both},
        {9, "356938035643882", "Parvel", "VM-900", "85%", "High (21)", "Parvel Net", "1.0.0",
         "+447785016005", "Text Mode", ";Text Mode;"},
        // Lines ended "\r\r\n" and unsolicited codes anywhere in its answers.
        {11, "356938035643908", "Parvel", "VM-900", "85%", "High (21)", "Parvel Net",
         "V 21.04\r\nBuild 2207\r\nBand 900/1800", "+447785016005", "PDU Mode", both},
    };
    const QList<DeviceRecord> list = sink.deviceList();
    ASSERT_EQ(list.size(), std::size(expected));
    for (qsizetype i = 0; i < list.size(); ++i) {
        const Listed& row = expected[i];
        const DeviceRecord want = recordOf(row, portPath(row.modem), portName(row.modem));
        EXPECT_EQ(list[i].keys(), want.keys());
        for (const QString& key : want.keys())
            EXPECT_EQ(list[i].value(key), want.value(key))
                << "modem " << row.modem << ", " << key.toStdString();
    }

    EXPECT_EQ(sink.progressMinimum(), 0);
    EXPECT_EQ(sink.progressMaximum(), 12);
    EXPECT_EQ(sink.progressValue(), 12);

    const QString log = newLog();
    EXPECT_TRUE(log.contains("modem 1: " + portPath(0)));
    EXPECT_TRUE(log.contains("modem 12: " + portPath(11)));
    EXPECT_TRUE(log.contains("tot modem: 12"));
    for (int modem = 0; modem < 12; ++modem) {
        const bool listed = std::any_of(std::begin(expected), std::end(expected),
                                        [&](const Listed& row) { return row.modem == modem; });
        EXPECT_EQ(log.contains("Modem found with BSD path: " + portPath(modem) + "\\n"), listed)
            << "modem " << modem;
    }

    // Every device is free again: nothing of the scan holds a line or its lock.
    for (int modem = 0; modem < 12; ++modem) {
        AMSerialPort port(portPath(modem), portName(modem), "IOModemSerialStream");
        EXPECT_TRUE(port.open()) << "modem " << modem;
    }
}

TEST_F(DeviceScanTest, StopsAfterTheDeviceInHandEvenWhenItWasSkipped) {
    startRegisteredModems({profile("silent"), profile("generic")});
    DeviceListSink sink;
    sink.requestStop();
    scan(sink);
    EXPECT_TRUE(sink.deviceList().isEmpty());
    EXPECT_FALSE(m_modems->received(0).isEmpty());
    EXPECT_TRUE(m_modems->received(1).isEmpty()); // never asked
}

TEST_F(DeviceScanTest, WithoutPortsListsNothing) {
    DeviceListSink sink;
    scan(sink);
    EXPECT_TRUE(sink.deviceList().isEmpty());
    EXPECT_EQ(sink.progressMaximum(), 0);
    EXPECT_EQ(sink.progressValue(), 0);
    EXPECT_TRUE(newLog().contains("tot modem: 0"));
}

TEST(DeviceScan, ImeiAlreadyListedMeansAnotherPathOfTheSamePhone) {
    DeviceListSink sink;
    sink.Insert_port_in_List("/dev/ttyACM0");
    sink.Insert_port_in_List("/dev/ttyACM1"); // still a short row: no IMEI yet
    DeviceRecord first = sink.deviceList().at(0);
    first["IMEI"] = "351234567890123";
    sink.replaceRecord("/dev/ttyACM0", first);

    struct Case {
        QString imei, path;
        bool listed;
    } cases[] = {
        {"351234567890123", "/dev/ttyACM2", true},
        {"IMEI 351234567890123", "/dev/ttyACM2", true}, // labelled on this port
        {"351234567890123", "/dev/ttyACM0", false},     // the row of this very path
        {"359999999999999", "/dev/ttyACM2", false},
        {"", "/dev/ttyACM2", false}, // the short row's empty IMEI matches nothing
    };
    DIDIDO engine;
    for (const Case& c : cases)
        EXPECT_EQ(engine.Find_IMEI_already_listed(c.imei, c.path, sink), c.listed)
            << c.imei.toStdString() << " on " << c.path.toStdString();
}

} // namespace
