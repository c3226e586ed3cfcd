/*
 * Exercises the test-message path of the wizard and of the selected-devices window against
 * scripted phones. Each test starts simulated modems, drives a window through its public slots and
 * waits for the send to end. It then checks the alerts the scripted UI recorded and the messages
 * the modem side received. The cases cover both SMS modes with each service-centre choice,
 * refusals raised before the device is touched, a second press during a running send, and a window
 * that sends through its own engine.
 */
#include "DeviceWindowsFixture.h"

#include "devices/Selected_Device_Details_GSM.h"

namespace {

class TestMessageTest : public DeviceWindowsFixture {
protected:
    // Sends the test message from window and waits for its outcome.
    void sendTest(DeviceWindow& window, const QString& number) {
        // The number goes in first because the press sends to whatever number was last edited;
        // swapping the two calls would send to the previous number.
        window.testNumberEdited(number);
        window.Send_Test_SMS_Pressed();
        // Blocks until this send has an outcome, so callers can check alerts and modem messages
        // straight after sendTest returns.
        waitForTestMessage(window);
    }
};

// Expected alert after a good send; the leading newline matches the form every recorded alert
// takes in these tests.
const QString Sent = QStringLiteral("\nMessage sent successfully.");

TEST_F(TestMessageTest, ArrivesInEachModeThroughTheChosenServiceCentre) {
    // One row for each mode and centre pairing; an empty customCentre means the custom box stays
    // unticked.
    struct Case {
        const char* name;
        bool textMode;
        QString customCentre; // "" for the phone's own
        QString expectedCentre;
    };
    // The phone's own centre is +447785016005.
    const QList<Case> cases = {
        {"PDU, own centre", false, "", "+447785016005"},
        {"PDU, custom centre", false, "+447700900999", "+447700900999"},
        {"text, own centre", true, "", "+447785016005"},
        {"text, custom centre", true, "+44 7700 900-888", "+447700900888"},
    };
    startPhones({profile("generic")});
    // The body runs while the wizard is open, after its scan has listed the single phone.
    openWizard([&] {
        ASSERT_EQ(m_wizard.nsPortListData.size(), 1);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Clears recorded alerts and events so each case sees only its own, which is why
            // exactly one ShowWait can be expected below.
            m_ui.clear();
            if (c.textMode)
                m_wizard.Text_Mode_Radio();
            else
                m_wizard.PDU_Mode_Radio();
            // The box is ticked only when a custom centre is given, but the edit is always set, to
            // empty in the own-centre cases.
            m_wizard.Custom_SMSC_Pressed(!c.customCentre.isEmpty());
            m_wizard.customSmscEdited(c.customCentre);
            // Counting before the send lets each case expect exactly one new message, whatever
            // earlier cases left on the modem.
            const qsizetype before = m_modems->messages(0).size();

            // Spaces and hyphens as users type them.
            sendTest(m_wizard, " +44 7700-900 123 ");

            // value() on the last index yields an empty string instead of failing when no alert
            // was recorded.
            EXPECT_EQ(m_ui.alerts().value(m_ui.alerts().size() - 1), Sent);
            const QList<SubmittedMessage> messages = m_modems->messages(0);
            ASSERT_EQ(messages.size(), before + 1);
            const SubmittedMessage& message = messages.last();
            EXPECT_EQ(message.mode, c.textMode ? "text" : "pdu");
            // The typed " +44 7700-900 123 " reaches the phone with its spaces and hyphens
            // stripped.
            EXPECT_EQ(message.number, "+447700900123");
            EXPECT_EQ(message.text, DeviceWindow::TestMessageText);
            EXPECT_NE(message.messageClass, 0); // not a flash message
            // The custom "+44 7700 900-888" is stripped the same way to "+447700900888";
            // own-centre cases use the phone's default.
            EXPECT_EQ(message.serviceCentre, c.expectedCentre);
            // Exactly one wait sheet per send, and it is hidden again once the send ends.
            EXPECT_EQ(eventTexts(ScriptedUiServices::Kind::ShowWait).size(), 1);
            EXPECT_FALSE(m_wizard.isWaitShown());
        }
    });
}

// Every case must fail a check before the port is opened, which the checks after the loop prove
// across all cases.
TEST_F(TestMessageTest, RefusalsComeBeforeTheDeviceIsTouched) {
    struct Case {
        const char* name;
        QString number;
        QString defaultCentre;
        QString mode;
        QString alert;
    };
    const QList<Case> cases = {
        {"plus inside the number", "+4477+00900123", "+447785016005", "PDU Mode",
         DeviceWindow::TestNumberInvalidText},
        {"letters", "07700 CALL ME", "+447785016005", "PDU Mode",
         DeviceWindow::TestNumberInvalidText},
        {"no number", "", "+447785016005", "PDU Mode", DeviceWindow::TestNumberInvalidText},
        {"no service centre", "+447700900123", "", "PDU Mode",
         DeviceWindow::TestDefaultSmscMissingText},
        {"no mode", "+447700900123", "+447785016005", "NONE", DeviceWindow::ModeMissingText},
    };
    const QStringList ports = startPhones({profile("generic")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting the list and the highlighted row makes listInWizard rebuild both from this
        // case's record alone.
        m_wizard.nsPortListData.clear();
        m_wizard.Prev_Index = -1;
        DeviceRecord record = phoneRecord(ports.at(0), "GSM-1");
        // An empty default centre produces the missing-centre refusal, and the mode "NONE"
        // produces the missing-mode refusal.
        record.insert(DeviceKey::DefSmsc, c.defaultCentre);
        record.insert(DeviceKey::SmsMode, c.mode);
        listInWizard({record});
        m_ui.clear();
        // Taking the count before the press proves that this press, and not an earlier one, asked
        // for focus.
        const int focusRequests = m_wizard.focusRequests();

        sendTest(m_wizard, c.number);

        // The refusal is the only alert, again with a leading newline.
        EXPECT_EQ(m_ui.alerts(), QStringList{"\n" + c.alert});
        // Only a rejected number moves focus, to the test number field; the other refusals leave
        // focus alone.
        if (c.alert == DeviceWindow::TestNumberInvalidText) {
            EXPECT_GT(m_wizard.focusRequests(), focusRequests);
            EXPECT_EQ(m_wizard.focusTarget(), DeviceWindow::Focus::TestNumber);
        }
    }
    // Checked after all five cases: phone 0 received no bytes and no wait sheet was ever shown.
    EXPECT_TRUE(received(0).isEmpty());
    EXPECT_TRUE(eventTexts(ScriptedUiServices::Kind::ShowWait).isEmpty());
}

TEST_F(TestMessageTest, ASecondPressWhileOneRunsDoesNothing) {
    const QStringList ports = startPhones({profile("generic")});
    listInWizard({phoneRecord(ports.at(0), "GSM-1")});
    m_wizard.testNumberEdited("+447700900123");
    m_wizard.Send_Test_SMS_Pressed();
    // The first send is still running here, so the second press meets a busy wizard.
    EXPECT_TRUE(m_wizard.isTestRunning());
    m_wizard.Send_Test_SMS_Pressed();
    // The wizard's other commands wait for it too.
    bool finished = false;
    // finished would fire if the leave command below closed the wizard.
    QObject::connect(&m_wizard, &DeviceWindow::finished, [&] { finished = true; });
    m_wizard.Search_dev_Pressed();
    m_wizard.ContinueOfflinePressed();
    m_wizard.Sel_Device_Pressed();
    // Search, leave and select are all ignored while the test runs: no scan starts, the wizard
    // stays open and nothing is selected.
    EXPECT_FALSE(m_wizard.isScanRunning());
    EXPECT_FALSE(finished);
    EXPECT_TRUE(m_selection.selectedDevices().isEmpty());
    waitForTestMessage(m_wizard);
    // Only the first press reached the phone, and it raised the single success alert.
    EXPECT_EQ(m_modems->messages(0).size(), 1);
    EXPECT_EQ(m_ui.alerts(), QStringList{Sent});
}

TEST_F(TestMessageTest, TheSelectedDevicesWindowSendsThroughItsOwnEngine) {
    const QStringList ports = startPhones({profile("generic")});
    DeviceRecord record = phoneRecord(ports.at(0), "GSM-1");
    record.insert(DeviceKey::SmsMode, "Text Mode");
    // The first accepted device is the working phone set to Text Mode; the second names a port
    // that does not exist.
    m_selection.accept(record);
    m_selection.accept(phoneRecord("/dev/parvel-no-such-port", "gone"));
    Selected_Device_Details_GSM details(m_selection);
    // Runs once the details window shows its modal list: it sends on the first row, highlights row
    // 1, then sends again.
    m_ui.setModalHandler([&](QObject*) {
        sendTest(details, "+447700900123");
        details.tableViewSelectionDidChange(1);
        sendTest(details, "+447700900123");
        return 0;
    });
    details.Open_Gsm_Ph_Det_List_Wnd();

    // Only the first send reached the modem, in text mode taken from the record's SmsMode; the
    // second raised the open-failure alert instead.
    ASSERT_EQ(m_modems->messages(0).size(), 1);
    EXPECT_EQ(m_modems->messages(0).at(0).mode, "text");
    EXPECT_EQ(m_ui.alerts(),
              (QStringList{Sent, "\n" + Selected_Device_Details_GSM::OpenFailureText}));
}

} // namespace
