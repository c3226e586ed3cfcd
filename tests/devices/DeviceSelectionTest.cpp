/*
 * Checks DeviceSelection on its own. Accepted records keep their order, and the "All Device" entry
 * is appended after them with no details. The last accepted record becomes current, a column
 * update changes only the named path, and clear empties both the list and the current name.
 */
#include "devices/DeviceSelection.h"

#include <gtest/gtest.h>

namespace {

// Builds a minimal record whose ComPort is the last path segment, so "/dev/ttyUSB0" gives
// "ttyUSB0".
DeviceRecord device(const QString& path, const QString& model) {
    return {{DeviceKey::PortDetail, path},
            {DeviceKey::ComPort, path.section('/', -1)},
            {DeviceKey::Model, model},
            {DeviceKey::SmsMode, "PDU Mode"}};
}

TEST(DeviceSelection, KeepsOrderAndReadsSettingsByPath) {
    DeviceSelection selection;
    selection.accept(device("/dev/ttyUSB0", "E173"));
    selection.accept(device("/dev/ttyACM1", "MC7304"));
    selection.appendAllDevice();
    EXPECT_EQ(selection.selectedDevices(),
              (QStringList{"/dev/ttyUSB0", "/dev/ttyACM1", "All Device"}));
    EXPECT_EQ(selection.currentDeviceName(), "/dev/ttyACM1");
    EXPECT_EQ(selection.currentDeviceShortName(), "ttyACM1");
    EXPECT_EQ(selection.Get_Sel_Port_Details("/dev/ttyUSB0", "Model"), "E173");
    // "All Device" has no record, so a lookup on it returns an empty string.
    EXPECT_EQ(selection.Get_Sel_Port_Details("All Device", "Model"), "");

    selection.Update_Column_Value_For_Main_array("/dev/ttyACM1", "SMSMode", "Text Mode");
    EXPECT_EQ(selection.Get_Sel_Port_Details("/dev/ttyACM1", "SMSMode"), "Text Mode");
    EXPECT_EQ(selection.Get_Sel_Port_Details("/dev/ttyUSB0", "SMSMode"), "PDU Mode");

    selection.clear();
    EXPECT_TRUE(selection.selectedDevices().isEmpty());
    EXPECT_EQ(selection.currentDeviceName(), "");
}

} // namespace
