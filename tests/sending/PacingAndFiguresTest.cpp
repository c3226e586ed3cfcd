/*
 * Tests three things: the pause each device takes between messages, how that setting is saved and
 * limited across starts, and the per-device figures that show a failing phone. `claimGaps` times
 * each row claim through the `afterClaim` hook while a run goes on. The figures test opens the
 * sending window during the run and reads `DeviceFiguresModel` once the run has ended.
 */
#include "SendingFixture.h"

#include "common/Timing.h"
#include "sending/DeviceFiguresModel.h"
#include "sending/PaceSetting.h"
#include "sending/ui/SmsSendingWindow.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace {

const QString Sent = "Message sent successfully.";

class PacingAndFiguresTest : public SendingFixture {
protected:
    // Milliseconds between one device's consecutive claims in a run of n rows.
    QList<qint64> claimGaps(int rows) {
        setList(rows);
        // `afterClaim` is called from the run's worker threads, so the mutex guards the shared
        // list and clock.
        std::mutex mutex;
        QList<qint64> claims;
        QElapsedTimer clock;
        clock.start();
        m_sending->afterClaim = [&](const QString&, int) {
            std::lock_guard lock(mutex);
            claims << clock.elapsed();
        };
        pressSend();
        // The hook captures local variables by reference, so it is cleared before they go out of
        // scope.
        m_sending->afterClaim = nullptr;
        QList<qint64> gaps;
        // With one device and n rows there are n claims, which gives n − 1 gaps. Four rows give
        // three gaps.
        for (int i = 1; i < claims.size(); ++i)
            gaps << claims.at(i) - claims.at(i - 1);
        return gaps;
    }
};

TEST_F(PacingAndFiguresTest, EachDevicePausesAsLongAsTheSettingSays) {
    selectModems({"generic"});
    const qint64 twoSeconds = Timing::seconds(2.0).count();
    // Default: the two seconds after every message.
    EXPECT_EQ(m_app->pauseBetweenMessages, 2);
    for (const qint64 gap : claimGaps(4))
        EXPECT_GE(gap, twoSeconds);
    // 0: the next message as soon as the device has answered.
    m_app->setPauseBetweenMessages(0);
    const QList<qint64> gaps = claimGaps(4);
    ASSERT_EQ(gaps.size(), 3);
    // Only the shortest gap is checked, because the pause of 0 removes the waiting but each
    // message still takes its own time.
    EXPECT_LT(*std::min_element(gaps.begin(), gaps.end()), twoSeconds);
    EXPECT_EQ(rowsWithStatus(Sent), 4);
}

TEST_F(PacingAndFiguresTest, TheSettingIsKeptBetweenStartsWithinItsRange) {
    struct Case {
        int chosen;
        int kept;
    };
    // The saved value is clamped to the range 0 to 60 seconds: 61 is kept as 60 and −3 is kept as
    // 0. A second delegate on the same data folder reads what the first one saved.
    for (const Case& c : {Case{0, 0}, Case{7, 7}, Case{60, 60}, Case{61, 60}, Case{-3, 0}}) {
        m_app->setPauseBetweenMessages(c.chosen);
        ParvelAppDelegate next{m_app->dataFolder()};
        ASSERT_TRUE(next.awakeFromNib());
        EXPECT_EQ(next.pauseBetweenMessages, c.kept) << c.chosen;
        EXPECT_EQ(next.windowOptions().pauseSeconds, c.kept);
    }
    // A settings file spoilt by hand gives the default.
    QFile file(m_app->dataFolder().applicationFolder() + "/parvel.conf");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[sending]\npauseBetweenMessages=soon\n");
    file.close();
    // A value that is not a number falls back to the default of 2 seconds.
    EXPECT_EQ(PaceSetting(m_app->dataFolder()).load(), 2);
}

TEST_F(PacingAndFiguresTest, AFailingPhoneStandsOutInTheDeviceFigures) {
    selectModems({"generic", "failing"});
    setList(12, "Parish notice: the hall is closed on Friday.");
    DeviceFiguresModel* figures = m_sending->deviceFigures();
    // The screenshot waits until both devices have figures to show: at least two sent on the
    // working phone and two failed on the failing one.
    m_duringRun = [&] {
        SmsSendingWindow window(m_sending);
        window.show();
        TestSupport::waitUntil([&] {
            return figures->rowCount() == 2 && figures->figures().at(0).sent >= 2 &&
                   figures->figures().at(1).failed >= 2;
        });
        const QString path = TestSupport::saveScreenshot(&window, "sending-window-device-figures");
        EXPECT_GT(QFileInfo(path).size(), 0);
    };
    pressSend();

    ASSERT_EQ(figures->rowCount(), 2);
    const auto& working = figures->figures().at(0);
    const auto& failing = figures->figures().at(1);
    EXPECT_EQ(working.port, modemPath(0));
    EXPECT_EQ(failing.port, modemPath(1));
    EXPECT_EQ(working.failed, 0);
    EXPECT_EQ(failing.sent, 0);
    EXPECT_EQ(working.sent, rowsWithStatus(Sent));
    // Each of the 12 rows ends up either sent by the working device or failed on the failing one,
    // and the counts add up to 12.
    EXPECT_EQ(working.sent + failing.failed, 12);
    EXPECT_FALSE(figures->index(0, 0).data(DeviceFiguresModel::FailingRole).toBool());
    EXPECT_TRUE(figures->index(1, 0).data(DeviceFiguresModel::FailingRole).toBool());
    // The working device's rate must be above zero once the run has sent messages.
    EXPECT_GT(figures->ratePerMinute(0), 0.0);
}

} // namespace
