/*
 * Tests how delayed-delivery settings become a pause count and a pause length, and how a remaining
 * pause is written as countdown text. The first two tests pass the checkbox state, the count text
 * and the time text to `readChoices`. The third checks the wording that `countdownText` builds
 * from milliseconds.
 */
#include "sending/DelayedDelivery.h"
#include "app/ParvelAppDelegate.h"

#include <gtest/gtest.h>

namespace {

TEST(DelayedDelivery, EveryTimeChoiceHasAUnitAndALength) {
    // Each length is the number times its unit: "50 Minutes" is 50 × 60000 = 3000000 ms, and "12
    // Hours" is 12 × 3600000 = 43200000 ms. The padded spacing matches the texts the window
    // offers.
    const std::pair<QString, qint64> expected[] = {
        {"5  Seconds", 5000},    {"55 Seconds", 55000},   {" 1  Minute", 60000},
        {" 2  Minutes", 120000}, {"50 Minutes", 3000000}, {" 1  Hour", 3600000},
        {"12 Hours", 43200000},
    };
    for (const auto& [text, length] : expected) {
        const auto choice = DelayedDelivery::readChoices(true, "15", text);
        EXPECT_EQ(choice.pauseLengthMs, length) << text.toStdString();
        EXPECT_EQ(choice.pauseCount, 15);
    }
    // Every item the window offers must be read with a unit. A new item with an unknown unit would
    // otherwise give a zero-length pause.
    for (const QString& text : ParvelAppDelegate::DelayedTimeItems) {
        const auto choice = DelayedDelivery::readChoices(true, "1", text);
        EXPECT_TRUE(choice.pausesWithUnit()) << text.toStdString();
        EXPECT_GT(choice.pauseLengthMs, 0) << text.toStdString();
    }
}

// With the option off, both the count and the length are zero. An unknown unit such as "Weeks"
// still keeps the trimmed count but gives no length.
TEST(DelayedDelivery, OffOrUnreadableMeansNoPause) {
    EXPECT_EQ(DelayedDelivery::readChoices(false, "15", " 2  Minutes").pauseCount, 0);
    EXPECT_EQ(DelayedDelivery::readChoices(false, "15", " 2  Minutes").pauseLengthMs, 0);
    const auto odd = DelayedDelivery::readChoices(true, " 15 ", "2 Weeks");
    EXPECT_EQ(odd.pauseCount, 15);
    EXPECT_FALSE(odd.pausesWithUnit());
    EXPECT_EQ(odd.pauseLengthMs, 0);
    EXPECT_EQ(DelayedDelivery::readChoices(true, "", "").pauseLengthMs, 0);
}

// Hours appear only from 3600000 ms and minutes only from 60000 ms. Once a larger unit is shown,
// the smaller ones follow even at zero, in the singular: 119000 ms gives 1 Minute and 119000 −
// 60000 = 59000 ms, so 59 Seconds.
TEST(DelayedDelivery, CountdownText) {
    const std::pair<qint64, QString> cases[] = {
        {5000, "Pausing the process for 5 Seconds."},
        {1000, "Pausing the process for 1 Second."},
        {59000, "Pausing the process for 59 Seconds."},
        {60000, "Pausing the process for 1 Minute 0 Second."},
        {119000, "Pausing the process for 1 Minute 59 Seconds."},
        {120000, "Pausing the process for 2 Minutes 0 Second."},
        {3599000, "Pausing the process for 59 Minutes 59 Seconds."},
        {3600000, "Pausing the process for 1 Hour 0 Minute 0 Second."},
        {7200000, "Pausing the process for 2 Hours 0 Minute 0 Second."},
        {43200000, "Pausing the process for 12 Hours 0 Minute 0 Second."},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(DelayedDelivery::countdownText(ms), text) << ms;
}

} // namespace
