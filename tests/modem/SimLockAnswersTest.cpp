#include "modem/SimLock.h"

#include <gtest/gtest.h>

namespace {

TEST(SimLockAnswersTest, StatesAndTriesReadAsPhonesWriteThem) {
    using State = SimLock::State;
    const struct {
        const char* answer;
        State state;
    } states[] = {
        {"+CPIN: READY", State::Ready},
        {"AT+CPIN?\r\n+CPIN: SIM PIN", State::PinRequired},
        {"+CPIN: \"SIM PUK\"", State::PukRequired},
        // A lock this program has no answer for is left to the later commands to refuse.
        {"+CPIN: PH-SIM PIN", State::Unknown},
        {"+CPIN: SIM PIN2", State::Unknown},
        {"ERROR", State::Unknown},
        {"", State::Unknown},
    };
    for (const auto& c : states)
        EXPECT_EQ(SimLock::stateOf(QString::fromLatin1(c.answer)), c.state) << c.answer;

    const struct {
        const char* answer;
        int tries;
    } tries[] = {
        {"+CPINR: SIM PIN,2,3", 2},
        {"+CPINR: \"SIM PIN\",0,10", 0},
        {"+CPINR: SIM PUK,10,10", -1},
        {"+CME ERROR: 4", -1},
    };
    for (const auto& c : tries)
        EXPECT_EQ(SimLock::pinTriesOf(QString::fromLatin1(c.answer)), c.tries) << c.answer;

    // Only digits reach the phone: a quote or a line end would end the command early.
    for (const char* pin : {"1234", "12345678"})
        EXPECT_TRUE(SimLock::isPinFormat(QString::fromLatin1(pin))) << pin;
    for (const char* pin : {"123", "123456789", "12a4", "12\"4", "1234\r", ""})
        EXPECT_FALSE(SimLock::isPinFormat(QString::fromLatin1(pin))) << pin;
}

} // namespace
