/*
 * End-to-end tests of a whole sending run from the Send command through SendingFixture. They cover
 * rows shared by several devices and sent once each, phones with noisy replies, failing devices,
 * duplicates and exclusions, and long messages with the sent-items and templates stores. They also
 * cover Stop and Cancel, and the checks and questions Send makes before any row goes out. Results
 * come from row statuses, what each scripted modem received, the stores in the data folder, and
 * the alerts and questions the scripted UI recorded. A second group checks that pressing Send
 * during a run starts nothing new.
 */
#include "SendingFixture.h"

#include "modem/DeviceSlots.h"
#include "sending/SendCommand.h"
#include "sending/Send_Msg_Info.h"
#include "stores/SentItemsFile.h"
#include "stores/TemplatesFile.h"
#include "support/TestSupport.h"

#include <QSet>

namespace {

// The result text every delivered row carries.
const QString Sent = "Message sent successfully.";

class SendingRunTest : public SendingFixture {};

TEST_F(SendingRunTest, TwoDevicesShareTheRowsAndSendEachOnce) {
    selectModems({"generic", "generic"});
    setList(10);
    pressSend();

    EXPECT_EQ(rowsWithStatus(Sent), 10);
    QStringList all = delivered(0) + delivered(1);
    // Both modems must take part, and together they must receive each listed number exactly once.
    EXPECT_FALSE(delivered(0).isEmpty());
    EXPECT_FALSE(delivered(1).isEmpty());
    all.sort();
    QStringList expected;
    for (const RecipientEntry& entry : m_app->recipients().nsListDataObject)
        expected << entry.Number;
    expected.sort();
    EXPECT_EQ(all, expected); // every row once, none twice
    for (const SendingRow& row : m_sending->rows().rows()) {
        EXPECT_TRUE(row.UsePort == modemPath(0) || row.UsePort == modemPath(1));
        // Each row's current status ends as Done followed by the port that sent it.
        EXPECT_EQ(row.CurrentStatus, QStringLiteral("Done (%1)").arg(row.UsePort));
    }
    EXPECT_EQ(m_sending->window().state, "Finish.");
    // The counter shows finished over total and the percentage with two decimals.
    EXPECT_EQ(m_sending->window().counter, "10 / 10 Message or 100.00%");
    EXPECT_EQ(m_ui->alerts().last(), "\nSMS Sending process is finished.");
    EXPECT_FALSE(m_sending->All_Stop_Or_Any_Port_Is_Open());
}

TEST_F(SendingRunTest, PhonesThatTalkOutOfTurnStillRecordEveryRowRight) {
    // Unsolicited codes anywhere, "\r\r\n" line ends, and answers later than the read window.
    selectModems({"realphone", "lateanswer"});
    setList(8);
    pressSend();

    EXPECT_EQ(rowsWithStatus(Sent), 8);
    QStringList all = delivered(0) + delivered(1);
    // The late-answering modem still gets rows of its own.
    EXPECT_FALSE(delivered(1).isEmpty());
    all.sort();
    EXPECT_EQ(all.size(), 8);
    // Eight deliveries with eight distinct numbers: no row went out twice despite late answers.
    EXPECT_EQ(QSet<QString>(all.cbegin(), all.cend()).size(), 8);
    EXPECT_EQ(m_sending->window().state, "Finish.");
}

TEST_F(SendingRunTest, AFailingDeviceRecordsItsRowAndTheOtherSendsTheRest) {
    selectModems({"dropsend", "generic"});
    setList(6);
    pressSend();

    int failedRows = 0;
    for (const SendingRow& row : m_sending->rows().rows()) {
        // The failing modem keeps only the row it failed on, recorded as a connection error; every
        // other row goes to the second modem.
        if (row.UsePort == modemPath(0)) {
            EXPECT_EQ(row.Status, "Device Connection Error!");
            ++failedRows;
        } else {
            EXPECT_EQ(row.Status, Sent);
        }
    }
    EXPECT_EQ(failedRows, 1);
    EXPECT_EQ(delivered(1).size(), 5);
}

TEST_F(SendingRunTest, TheOnlyDeviceFailingStopsTheRest) {
    selectModems({"dropsend"});
    setList(4);
    pressSend();
    EXPECT_EQ(rowsWithStatus("Device Connection Error!"), 1);
    // With no second device, the rows left after the failure are stopped, not sent.
    EXPECT_EQ(rowsWithStatus("Stopped."), 3);
    EXPECT_EQ(m_sending->window().state, "Finish.");
}

TEST_F(SendingRunTest, DuplicatesAndExcludedNumbersAreMarkedBeforeAnyDeviceStarts) {
    selectModems({"generic"});
    setList(3);
    // Row 3 repeats row 0's number and row 4 is an excluded number; with both options on they are
    // marked instead of sent.
    m_app->recipients().nsListDataObject.append(m_app->recipients().nsListDataObject.at(0));
    m_app->recipients().nsListDataObject.append(RecipientEntry{"+15550001", "x"});
    m_app->recipients().nsExclusionListDataObject = {"+15550001"};
    m_app->recipients()._Skip_Duplicate_Chk = true;
    m_app->recipients()._Exclusion_Chk = true;
    pressSend();
    const QList<SendingRow> rows = m_sending->rows().rows();
    // Marked rows stay in the table, so five rows exist but only three are sent.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[3].Status, "Skipped.");
    EXPECT_EQ(rows[4].Status, "Excluded.");
    EXPECT_EQ(rowsWithStatus(Sent), 3);
    EXPECT_EQ(delivered(0).size(), 3);
}

TEST_F(SendingRunTest, NothingToSendOpensNoDeviceAndFinishes) {
    selectModems({"generic", "generic"});
    setList(2);
    m_app->recipients().nsExclusionListDataObject = {
        m_app->recipients().nsListDataObject[0].Number,
        m_app->recipients().nsListDataObject[1].Number};
    m_app->recipients()._Exclusion_Chk = true;
    // Both numbers are excluded, so no row is open: no sending thread starts, yet the run still
    // ends with the finished alert.
    pressSend();
    EXPECT_EQ(rowsWithStatus("Excluded."), 2);
    EXPECT_TRUE(delivered(0).isEmpty());
    EXPECT_FALSE(newLog().contains(" start thread for sending"));
    EXPECT_EQ(m_ui->alerts().last(), "\nSMS Sending process is finished.");
}

TEST_F(SendingRunTest, LongMessagesAreCutAndStoredWhenAsked) {
    selectModems({"generic"});
    // 1601 characters, one more than the 1600 expected to go out.
    const QString longText = QString(1601, QLatin1Char('a'));
    setList(2, longText);
    m_app->recipients().nsListDataObject[1].Message = "Meeting moved to 10";
    m_app->_Save_Sent_Item_Chk = true;
    m_app->_Save_Templates_Chk = true;
    pressSend();

    const QStringList texts = deliveredTexts(0);
    ASSERT_EQ(texts.size(), 2);
    // The device receives only the first 1600 characters.
    EXPECT_EQ(texts[0], longText.left(1600));
    const SentItemList items = SentItemsFile(m_app->dataFolder()).readAll();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].Message.size(), 1600);
    EXPECT_EQ(items[0].Status, Sent);
    // The stored date is today's, as day/month/year.
    EXPECT_EQ(items[0].Date, QDate::currentDate().toString("dd/MM/yyyy"));
    for (const SendingRow& row : m_sending->rows().rows())
        EXPECT_EQ(row.SentItem, "1");
    // Both texts are saved as templates, the long one cut to 1600 as well; blank entries are
    // ignored here.
    QStringList templates = TemplatesFile(m_app->dataFolder()).readEntries();
    templates.removeAll(QString());
    EXPECT_EQ(templates, (QStringList{longText.left(1600), "Meeting moved to 10"}));
}

TEST_F(SendingRunTest, NothingIsStoredWhenTheOptionsAreOff) {
    selectModems({"generic"});
    setList(2);
    pressSend();
    // With both store options off, the files stay empty and each row's SentItem is 0.
    EXPECT_TRUE(SentItemsFile(m_app->dataFolder()).readAll().isEmpty());
    EXPECT_TRUE(TemplatesFile(m_app->dataFolder()).readEntries().join("").isEmpty());
    for (const SendingRow& row : m_sending->rows().rows())
        EXPECT_EQ(row.SentItem, "0");
}

TEST_F(SendingRunTest, StopAsksAndYesStopsTheRun) {
    selectModems({"generic"});
    setList(40);
    // The first Stop is answered No and the second Yes.
    m_ui->answerQuestions({false, true});
    m_duringRun = [this] {
        // Waits for two finished rows before the first Stop and for one more after it, proving No
        // lets sending continue.
        TestSupport::waitUntil([this] { return m_sending->rows().finishedCount() >= 2; });
        m_sending->Stop_Btn(); // No: keeps sending
        const int before = m_sending->rows().finishedCount();
        TestSupport::waitUntil([&] { return m_sending->rows().finishedCount() > before; });
        m_sending->Stop_Btn(); // Yes
    };
    pressSend();
    const QString question = "\nTerminating the current process will stop sending text messages "
                             "to the remaining contact. Are you sure you want to continue?";
    EXPECT_EQ(m_ui->questions(), QStringList(2, question));
    EXPECT_GT(rowsWithStatus(Sent), 2);
    EXPECT_GT(rowsWithStatus("Stopped."), 0);
    // Each row is either sent or stopped, and the modem received just the sent ones.
    EXPECT_EQ(rowsWithStatus(Sent) + rowsWithStatus("Stopped."), 40);
    EXPECT_EQ(m_ui->alerts().last(), "\nSMS Sending process is stopped");
    EXPECT_EQ(delivered(0).size(), rowsWithStatus(Sent));
}

TEST_F(SendingRunTest, CancelWhileSendingStopsAndCloses) {
    selectModems({"generic"});
    setList(40);
    // Cancel asks the same question; Yes stops the run, and this alert ends with a full stop.
    m_ui->answerQuestions({true});
    m_duringRun = [this] {
        TestSupport::waitUntil([this] { return m_sending->rows().finishedCount() >= 1; });
        m_sending->CancelPressed();
    };
    pressSend();
    EXPECT_EQ(m_ui->alerts().last(), "\nSMS Sending process is stopped.");
    EXPECT_GT(rowsWithStatus("Stopped."), 0);
}

TEST_F(SendingRunTest, SingleDeviceThatDoesNotAnswerIsNamed) {
    selectModems({"silent"});
    setList(2);
    // A modem that never answers is named by the last part of its path. Send shows only that alert
    // and opens no sending window, so the table stays empty.
    pressSend();
    const QString path = modemPath(0);
    EXPECT_EQ(m_ui->alerts(),
              QStringList{
                  QStringLiteral("\nModel-0 Device connected on %1 \nDevice is not connected "
                                 "properly or Device is not functioning.\n\nPlease use Mobiles "
                                 "Connection Wizard for finding device or establishing connection.")
                      .arg(path.section('/', -1))});
    EXPECT_TRUE(m_sending->rows().rows().isEmpty()); // no sending window
}

TEST_F(SendingRunTest, EveryDeviceFailingStillClosesTheRun) {
    selectModems({"silent", "silent"});
    setList(3);
    // With every device failing, one alert names each of them, all rows are stopped and the run
    // still reports finished.
    pressSend();
    const QStringList alerts = m_ui->alerts();
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_TRUE(alerts[0].endsWith("\n All Device not connected properly or Device is not "
                                   "functioning.\n\nPlease use Mobiles Connection Wizard for "
                                   "finding device or establishing connection."));
    EXPECT_TRUE(alerts[0].contains("Model-0 Device connected on"));
    EXPECT_TRUE(alerts[0].contains("Model-1 Device connected on"));
    EXPECT_EQ(rowsWithStatus("Stopped."), 3);
    EXPECT_EQ(alerts[1], "\nSMS Sending process is finished.");
}

TEST_F(SendingRunTest, SomeDevicesFailingAsksAndYesSendsWithTheOthers) {
    selectModems({"generic", "silent", "generic"});
    setList(6);
    m_ui->answerQuestions({true});
    // One of three devices is silent; Yes drops it from the sending choices, and the other two
    // send all six rows.
    pressSend();
    ASSERT_EQ(m_ui->questions().size(), 1);
    EXPECT_TRUE(m_ui->questions()[0].startsWith("Model-1 Device connected on"));
    EXPECT_EQ(m_app->_cb_ports_ComboBox_Sending.items,
              (QStringList{modemPath(0), modemPath(2), "All Device"}));
    EXPECT_EQ(rowsWithStatus(Sent), 6);
}

TEST_F(SendingRunTest, SendRefusesUntilEverythingIsReady) {
    struct Case {
        std::function<void()> setUp;
        QString alert;
    };
    selectModems({"generic"});
    setList(1);
    // Each case breaks one precondition and expects exactly its alert.
    const Case cases[] = {
        {[this] { m_app->_cb_ports_ComboBox.selected = -1; },
         "\nPlease select a device for sms sending."},
        {[this] { m_app->_numberEdit = "0123"; }, "\nPlease insert entered number to the list."},
        {[this] { m_app->recipients().nsListDataObject.clear(); },
         "\nPhone numbers-Messages list is empty."},
        {[this] {
             m_app->Delayed_Delivery_Chk(true);
             m_app->_delayed_time_combo.selected = -1;
         },
         "\nNo values have been selected in 'Delayed Delivery Options'."},
    };
    for (const Case& c : cases) {
        // The ports and list are saved before each case and restored after it, so every case
        // starts from the ready setup.
        const ComboChoice ports = m_app->_cb_ports_ComboBox;
        const RecipientList list = m_app->recipients().nsListDataObject;
        m_ui->clear();
        c.setUp();
        m_app->sendCommand().Send_SMS_Btn();
        EXPECT_EQ(m_ui->alerts(), QStringList{c.alert});
        m_app->_cb_ports_ComboBox = ports;
        m_app->_numberEdit.clear();
        m_app->recipients().nsListDataObject = list;
        m_app->Delayed_Delivery_Chk(false);
    }
    // No refused press sent anything.
    EXPECT_TRUE(delivered(0).isEmpty());
}

TEST_F(SendingRunTest, BlankMessagesAskFirstAndTheComposerIsOfferedOncePerText) {
    selectModems({"generic"});
    setList(2, "");
    // The blank-message question is answered No, so nothing is sent.
    m_ui->answerQuestions({false});
    m_app->sendCommand().Send_SMS_Btn();
    ASSERT_EQ(m_ui->questions().size(), 1);
    EXPECT_TRUE(m_ui->questions()[0].startsWith("\nYou have composed no text message yet"));
    EXPECT_TRUE(delivered(0).isEmpty());

    // With composer text present, pressing Send offers the Send_Msg_Info dialog; the handler
    // cancels it.
    m_app->recipients().composerText = "Applied text";
    int offered = 0;
    m_ui->setModalHandler([&, handler = m_ui.get()](QObject* controller) {
        if (auto* dialog = qobject_cast<Send_Msg_Info*>(controller)) {
            ++offered;
            dialog->CancelPressed();
            return dialog->result();
        }
        (void)handler;
        return 0;
    });
    m_app->sendCommand().Send_SMS_Btn();
    EXPECT_EQ(offered, 1);
    // The offered text is kept in prev_composer_msg, and the dialog was offered once for this
    // press.
    EXPECT_EQ(m_app->recipients().prev_composer_msg, "Applied text");
    EXPECT_TRUE(delivered(0).isEmpty()); // cancelled
}

} // namespace

namespace {

class SendPressedTwiceTest : public SendingFixture {};

TEST_F(SendPressedTwiceTest, ASecondPressDuringARunIsIgnored) {
    selectModems({"generic"});
    setList(3);
    // Send is pressed again from inside the run.
    m_duringRun = [this] { m_app->sendCommand().Send_SMS_Btn(); };
    pressSend();
    int runs = 0;
    // Each modal event is counted as a run; exactly one means the second press started nothing.
    for (const auto& event : m_ui->events())
        runs += event.kind == ScriptedUiServices::Kind::Modal ? 1 : 0;
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(delivered(0).size(), 3);
}

} // namespace
