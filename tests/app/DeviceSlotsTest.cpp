/*
 * Checks that DeviceSlots hands out distinct slots and that close_all_ports releases the ports
 * opened in slot 0 and slot 31. The release is confirmed by opening each simulated modem's device
 * again.
 */
#include "modem/DeviceSlots.h"

#include "ModemProfile.h"
#include "ModemSimulator.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceSlotsTest, ClosingAllPortsFreesEveryDeviceTheSlotsHeld) {
    ModemSimulator modems({*ModemProfile::named("generic"), *ModemProfile::named("generic")});
    QString error;
    ASSERT_TRUE(modems.start(error)) << error.toStdString();

    DeviceSlots engines;
    EXPECT_NE(&engines.slot(0), &engines.slot(DeviceSlots::Count - 1));
    // The same fd variable is passed to both calls, and its value is never checked.
    int fd = -1;
    engines.slot(0).initPort_with_decp(modems.path(0), fd);
    engines.slot(31).initPort_with_decp(modems.path(1), fd);
    ASSERT_NE(engines.slot(0).port(), nullptr);
    ASSERT_NE(engines.slot(31).port(), nullptr);

    engines.close_all_ports();
    EXPECT_EQ(engines.slot(0).port(), nullptr);
    EXPECT_EQ(engines.slot(31).port(), nullptr);
    // A new port opens on each path only if the closed slots let go of the device.
    for (const QString& path : modems.paths()) {
        AMSerialPort next(path, path, QString());
        EXPECT_TRUE(next.open()) << path.toStdString();
    }
}

} // namespace
