/*
 * End-to-end tests of how a sending run finishes, built on SendingFixture's scripted modems,
 * scripted UI and app. The cases cover a device failing while another is still checked, a worker
 * that throws, a sent-items file that cannot be written and delayed-delivery pauses. They also
 * cover Stop and Cancel at different moments, and devices missing or without an SMS mode. Each
 * test picks modem behaviours, sets a recipient list and runs the send through the fixture. It
 * then reads row statuses, what each modem received, the alerts and questions recorded, and the
 * sending window's state.
 */
#include "SendingFixture.h"

#include "sending/SendCommand.h"
#include "stores/SentItemsFile.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <chrono>
#include <stdexcept>

namespace {

// Exact texts the run writes into rows and questions; the tests compare them verbatim, so changed
// wording fails here.
const QString Sent = "Message sent successfully.";
const QString ConnectionError = "Device Connection Error!";
const QString StopQuestion = "\nTerminating the current process will stop sending text messages "
                             "to the remaining contact. Are you sure you want to continue?";
const QString PopulatingState = "Populating Phone Numbers and Message List, Please wait...";

// How a run ends: every row has its result, each end comes once, and no device is left open.
class SendingRunEndTest : public SendingFixture {
protected:
    // Ticks Delayed Delivery and selects count and time by their listed text; a text not in the
    // list gives indexOf -1, which leaves nothing selected.
    void chooseDelay(const QString& count, const QString& time) {
        m_app->Delayed_Delivery_Chk(true);
        m_app->_delayed_msg_count_combo.selected =
            static_cast<int>(m_app->_delayed_msg_count_combo.items.indexOf(count));
        m_app->_delayed_time_combo.selected =
            static_cast<int>(m_app->_delayed_time_combo.items.indexOf(time));
    }
    // The row a number was sent from.
    SendingRow rowOf(const QString& number) const {
        // Returns the first row with that number, or a default row when none has it.
        for (const SendingRow& row : m_sending->rows().rows()) {
            if (row.Number == number)
                return row;
        }
        return SendingRow();
    }
    int alertsEqualTo(const QString& text) const {
        return static_cast<int>(m_ui->alerts().count(text));
    }
};

TEST_F(SendingRunEndTest, ADeviceStillBeingCheckedTakesTheRowsOfOneThatFailed) {
    // The first device hangs up on its first message while the second is still waking up to
    // its check: the second must send the rest, not find them stopped.
    selectModems({"dropsend", "slowcheck"});
    setList(6);
    SendingOptions options;
    options.saveSentItems = true;
    // The sending choices are both ports plus All Device, so both modems take part.
    openRun({modemPath(0), modemPath(1), "All Device"}, options);

    // No row is stopped: the row the first device failed on is its only loss, and the second
    // device sends the other five.
    EXPECT_EQ(rowsWithStatus("Stopped."), 0);
    EXPECT_EQ(rowsWithStatus(ConnectionError), 1);
    EXPECT_EQ(rowsWithStatus(Sent), 5);
    // delivered counts what modem 1 actually received, not what the rows say.
    EXPECT_EQ(delivered(1).size(), 5);
    // Whatever reached a phone is shown as sent and is in the sent items.
    for (const QString& number : delivered(1)) {
        const SendingRow row = rowOf(number);
        EXPECT_EQ(row.Status, Sent) << number.toStdString();
        EXPECT_EQ(row.SentItem, "1") << number.toStdString();
    }
    // With saveSentItems on, all six rows are stored, the failed one included.
    EXPECT_EQ(SentItemsFile(m_app->dataFolder()).readAll().size(), 6);
    EXPECT_EQ(m_sending->window().state, "Finish.");
    EXPECT_FALSE(m_sending->All_Stop_Or_Any_Port_Is_Open());
}

TEST_F(SendingRunEndTest, AWorkerThatThrowsStillEndsItsPartAndTheRun) {
    selectModems({"generic", "generic"});
    setList(6);
    std::atomic<bool> thrown{false};
    // The hook receives the claiming port; exchange lets only the first claim on port 0 throw, so
    // later claims there proceed.
    m_sending->afterClaim = [&](const QString& port, int) {
        if (port == modemPath(0) && !thrown.exchange(true))
            throw std::runtime_error("worker fault");
    };
    pressSend();
    m_sending->afterClaim = {};

    ASSERT_TRUE(thrown);
    // Port 0 held exactly the one row it threw on, and that row ends with the connection error
    // instead of staying claimed.
    int heldRows = 0;
    for (const SendingRow& row : m_sending->rows().rows()) {
        if (row.UsePort == modemPath(0)) {
            EXPECT_EQ(row.Status, ConnectionError);
            ++heldRows;
        }
    }
    EXPECT_EQ(heldRows, 1);
    EXPECT_EQ(rowsWithStatus(Sent), 5);
    // Port 0 delivered nothing, because it threw before its first send.
    EXPECT_TRUE(delivered(0).isEmpty());
    EXPECT_EQ(m_sending->window().state, "Finish.");
    EXPECT_EQ(m_ui->alerts().last(), "\nSMS Sending process is finished.");
    EXPECT_FALSE(m_sending->All_Stop_Or_Any_Port_Is_Open());
    // The log holds both the exception text and the worker function's name.
    const QString log = newLog();
    EXPECT_TRUE(log.contains("worker fault"));
    EXPECT_TRUE(log.contains("send to all sms function"));
}

TEST_F(SendingRunEndTest, ASentItemThatCannotBeWrittenIsNotMarked) {
    selectModems({"generic"});
    setList(2);
    m_app->_Save_Sent_Item_Chk = true;
    // Nothing can be appended to a folder standing where the file should be, whoever runs this.
    const QString path = SentItemsFile(m_app->dataFolder()).path();
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    pressSend();

    // Failing to store sent items does not stop sending; only the SentItem mark stays 0.
    EXPECT_EQ(rowsWithStatus(Sent), 2);
    for (const SendingRow& row : m_sending->rows().rows())
        EXPECT_EQ(row.SentItem, "0");
    EXPECT_TRUE(newLog().contains("cannot append to"));
}

TEST_F(SendingRunEndTest, NoPauseAfterTheLastRow) {
    selectModems({"generic"});
    setList(4);
    // Pause for 5 seconds after every 2 messages.
    chooseDelay("2", "5  Seconds");
    QStringList pauses;
    // Only this delay's pause text is counted; other texts the signal carries are ignored.
    QObject::connect(m_sending, &SMS_Sending::pauseTextChanged, [&](const QString& text) {
        if (text == "Pausing the process for 5 Seconds.")
            pauses << text;
    });
    pressSend();
    EXPECT_EQ(pauses.size(), 1); // after the second row, not after the fourth
    EXPECT_EQ(rowsWithStatus(Sent), 4);
}

TEST_F(SendingRunEndTest, StopDuringAPauseEndsItAtOnceAndAsks) {
    selectModems({"generic"});
    setList(6);
    chooseDelay("2", " 1  Hour"); // three minutes at the tests' scale
    m_ui->answerQuestions({true});
    std::chrono::steady_clock::time_point stopped;
    m_duringRun = [&] {
        // Waits until the run is paused, then notes the time and presses Stop.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return m_sending->pauseFlag.load(); }));
        stopped = std::chrono::steady_clock::now();
        m_sending->Stop_Btn();
    };
    pressSend();

    // The run ends within ten seconds of Stop, far less than the pause, so Stop cut the pause
    // short.
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(10));
    EXPECT_EQ(m_ui->questions(), QStringList{StopQuestion});
    EXPECT_EQ(rowsWithStatus(Sent), 2);
    // Two rows were sent before the pause; the four left are stopped.
    EXPECT_EQ(rowsWithStatus("Stopped."), 4);
    // Stop also clears the pause flag and its text.
    EXPECT_FALSE(m_sending->pauseFlag);
    EXPECT_TRUE(m_sending->window().pauseText.isEmpty());
    // Stop's closing alert has no final full stop, unlike the one Cancel gives.
    EXPECT_EQ(m_ui->alerts().last(), "\nSMS Sending process is stopped");
}

TEST_F(SendingRunEndTest, CancelWhileTheListIsPopulatingStopsAndClosesOnce) {
    selectModems({"generic"});
    // A list this large keeps the window populating long enough for Cancel to land during it.
    setList(200000);
    m_ui->answerQuestions({true});
    bool wasPopulating = false;
    int closes = 0;
    QObject::connect(m_sending, &SMS_Sending::closeRequested, [&] { ++closes; });
    m_duringRun = [&] {
        // Records whether Cancel came during populating; the assertion below relies on it.
        wasPopulating = m_sending->window().state == PopulatingState;
        m_sending->CancelPressed();
    };
    pressSend();
    // Give a second end, if there were one, the time to show itself.
    TestSupport::waitUntil([] { return false; }, std::chrono::milliseconds(500));

    ASSERT_TRUE(wasPopulating);
    EXPECT_EQ(m_ui->questions(), QStringList{StopQuestion});
    EXPECT_EQ(m_ui->alerts(), QStringList{"\nSMS Sending process is stopped."});
    // One close only: a second end would emit closeRequested again.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(delivered(0).isEmpty());
    // Populating stopped early, and each row that made it in is stopped.
    EXPECT_LT(m_sending->rows().size(), 200000);
    EXPECT_EQ(rowsWithStatus("Stopped."), m_sending->rows().size());
}

TEST_F(SendingRunEndTest, CancelAfterTheFinishClosesTheWindow) {
    selectModems({"generic"});
    setList(1);
    pressSend();
    int closes = 0;
    QObject::connect(m_sending, &SMS_Sending::closeRequested, [&] { ++closes; });
    // After a finished run, Cancel closes at once and asks nothing.
    m_sending->CancelPressed();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(m_ui->questions().isEmpty());
}

TEST_F(SendingRunEndTest, NoSelectedDeviceIsSaidOnce) {
    setList(1);
    // No modem is selected and the combo offers only a bare device path, so Send refuses with one
    // alert and makes no rows.
    m_app->_cb_ports_ComboBox = ComboChoice{{"/dev/ttyUSB0"}, 0};
    m_app->sendCommand().Send_SMS_Btn();
    EXPECT_EQ(m_ui->alerts(),
              QStringList{"\nEither Mobile is not connected properly or No Mobile Device is "
                          "selected.\n\nPlease use Mobiles Connection Wizard for finding device "
                          "or establishing connection."});
    EXPECT_TRUE(m_sending->rows().rows().isEmpty());
}

TEST_F(SendingRunEndTest, ADeviceGoneBeforeTheRunIsSaidOnceAndTheOthersSend) {
    selectModems({"generic"});
    setList(3);
    // One scripted modem and a path with no device behind it; the missing one is reported once and
    // modem 0 sends all three rows.
    openRun({modemPath(0), "/dev/parvel-unplugged", "All Device"});
    EXPECT_EQ(alertsEqualTo("\n\nSelected device is not working properly. Please use Mobiles "
                            "Connection Wizard for finding device or establishing connection."),
              1);
    EXPECT_EQ(rowsWithStatus(Sent), 3);
    EXPECT_EQ(m_ui->alerts().last(), "\nSMS Sending process is finished.");
}

TEST_F(SendingRunEndTest, DevicesWithoutAModeAreSaidOnceByTheLastToEnd) {
    selectModems({"generic", "generic"});
    // Both modems lose their SMS mode, so each row is reached but every send fails with the CMS
    // error, and the device alert appears once rather than once per device.
    for (int i = 0; i < 2; ++i)
        m_app->deviceSelection().Update_Column_Value_For_Main_array(modemPath(i),
                                                                    DeviceKey::SmsMode, "");
    setList(3);
    openRun({modemPath(0), modemPath(1), "All Device"});
    EXPECT_EQ(
        alertsEqualTo("\nSelected device is not working properly.Could not initialize device.\n"),
        1);
    EXPECT_EQ(rowsWithStatus("Error : +CMS ERROR: 500."), 3);
    EXPECT_TRUE(delivered(0).isEmpty());
    EXPECT_TRUE(delivered(1).isEmpty());
    EXPECT_EQ(m_ui->alerts().last(), "\nSMS Sending process is finished.");
}

} // namespace
