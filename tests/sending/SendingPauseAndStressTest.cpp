/*
 * Tests the run as a whole on several virtual modems. Delayed delivery pauses every device after a
 * set number of messages, a large run gives each row to exactly one device, and the sending window
 * is rendered during and after a run. `Timing::setScale` shortens the scaled pauses, and the
 * `pauseTextChanged` signal shows each countdown step.
 */
#include "SendingFixture.h"

#include "common/Timing.h"
#include "sending/ui/SmsSendingWindow.h"
#include "support/TestSupport.h"

namespace {

class SendingPauseAndStressTest : public SendingFixture {};

TEST_F(SendingPauseAndStressTest, DelayedDeliveryPausesEveryDeviceAfterTheCount) {
    Timing::setScale(0.01); // two minutes of pause become 1.2 s
    selectModems({"generic", "generic", "generic"});
    setList(20);
    // Turning the option on gives the count "15" and the time " 2  Minutes".
    m_app->Delayed_Delivery_Chk(true); // "15" and " 2  Minutes"
    QStringList texts;
    int claimedAtPause = -1;
    int claimedAtEnd = -1;
    auto claimed = [this] {
        int n = 0;
        for (const SendingRow& row : m_sending->rows().rows())
            n += row.UsePort.isEmpty() ? 0 : 1;
        return n;
    };
    // An empty text clears the countdown and is not a step. The first step records how many rows
    // were claimed when the pause began.
    QObject::connect(m_sending, &SMS_Sending::pauseTextChanged, [&](const QString& text) {
        if (text.isEmpty())
            return;
        if (texts.isEmpty())
            claimedAtPause = claimed();
        texts << text;
        if (text == "Pausing the process for 1 Second.")
            claimedAtEnd = claimed(); // the last second of the pause
    });
    pressSend();

    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts[0], "Pausing the process for 2 Minutes 0 Second.");
    EXPECT_EQ(texts[1], "Pausing the process for 1 Minute 59 Seconds.");
    EXPECT_EQ(texts.last(), "Pausing the process for 1 Second.");
    // A two-minute pause counts down once per second, from 120 seconds to 1, which makes 120
    // texts.
    EXPECT_EQ(texts.size(), 120);
    // Rows already on their way may finish; nobody takes a new one while the pause runs.
    EXPECT_EQ(claimedAtPause, claimedAtEnd);
    // The count of 15 starts the pause, and each of the other two devices may already hold one
    // more row, so the bounds are 15 to 17.
    EXPECT_GE(claimedAtPause, 15);
    EXPECT_LE(claimedAtPause, 17);
    int sent = 0;
    for (int modem = 0; modem < 3; ++modem)
        sent += delivered(modem).size();
    // Once the pause ends, every one of the 20 rows goes out.
    EXPECT_EQ(sent, 20);
}

TEST_F(SendingPauseAndStressTest, ThirtyTwoDevicesTwoThousandRows) {
    QStringList profiles;
    for (int i = 0; i < 32; ++i)
        profiles << "generic";
    selectModems(profiles);
    setList(2000);
    pressSend();

    // With 32 devices working at once, every row must still end as sent.
    EXPECT_EQ(rowsWithStatus("Message sent successfully."), 2000);
    QSet<QString> seen;
    int total = 0;
    for (int modem = 0; modem < 32; ++modem) {
        for (const QString& number : delivered(modem)) {
            // A number delivered by two modems would mean two devices claimed the same row.
            EXPECT_FALSE(seen.contains(number)) << number.toStdString();
            seen.insert(number);
            ++total;
        }
    }
    EXPECT_EQ(total, 2000);
    // The window's state reads "Finish." once the run is over.
    EXPECT_EQ(m_sending->window().state, "Finish.");
}

TEST_F(SendingPauseAndStressTest, WindowDuringAndAfterARun) {
    selectModems({"generic", "generic", "generic"});
    setList(12, "Parish notice: the hall is closed on Friday.");
    m_duringRun = [this] {
        SmsSendingWindow window(m_sending);
        window.show();
        // The screenshot waits until at least four rows have finished, so the window shows a run
        // in progress.
        TestSupport::waitUntil([this] { return m_sending->rows().finishedCount() >= 4; });
        TestSupport::saveScreenshot(&window, "sending-window-running");
    };
    pressSend();
    SmsSendingWindow window(m_sending);
    window.show();
    const QString path = TestSupport::saveScreenshot(&window, "sending-window-finished");
    EXPECT_GT(QFileInfo(path).size(), 0);
}

} // namespace
