/*
 * Drives the wizard's Select button and its settings controls against simulated phones and a
 * scripted user, then checks what ends up in the shared DeviceSelection. Each test lists records
 * through the fixture's listInWizard, sometimes after starting phones whose profiles decide
 * whether they answer. It then calls the wizard's slots directly and reads back the selection, the
 * questions and alerts the script recorded, and the row values. Answers to questions must be
 * queued with answerQuestions before Select is pressed, because the whole check has finished by
 * the time Sel_Device_Pressed returns. Message texts are compared with their newline and port-name
 * prefixes, so any change to that format shows up here.
 */
#include "DeviceWindowsFixture.h"

#include "modem/VirtualPorts.h"

#include <QTimer>

namespace {

// Adds one helper that lists the phones already ticked, so each test only has to choose how the
// phones respond.
class DeviceChoiceTest : public DeviceWindowsFixture {
protected:
    // Three listed phones, all ticked; the profiles decide how they answer.
    QStringList listThreePhones(std::vector<ModemProfile> profiles) {
        // startPhones names the ports GSM-1, GSM-2, ... in profile order. The i-th record is
        // therefore named GSM-(i+1) to match, and the port-name checks below depend on that.
        const QStringList ports = startPhones(std::move(profiles));
        QList<DeviceRecord> records;
        for (int i = 0; i < ports.size(); ++i)
            records << phoneRecord(ports.at(i), QStringLiteral("GSM-%1").arg(i + 1));
        // listInWizard also highlights row 0. Select refuses when no row is highlighted, as the
        // NothingTicked test shows.
        listInWizard(records);
        return ports;
    }
};

// The body of the question asked about a phone that does not answer. Tests put the short port name
// and CRLF in front of it and the continue prompt after it.
const QString NotWorking = QStringLiteral(
    "Either no Mobile Device is connected on this port or selected device is not working "
    "properly.");

// Phones 1 and 3 answer and phone 2 is silent. Select asks one question about GSM-2, and a yes
// accepts the other two in list order, makes the last accepted one current and finishes with
// result 1.
TEST_F(DeviceChoiceTest, ASilentDeviceAmongSeveralIsLeftOutWhenTheUserGoesOn) {
    const QStringList ports =
        listThreePhones({profile("generic"), profile("silent"), profile("generic")});
    // A single yes is queued because exactly one phone fails the check.
    m_ui.answerQuestions({true});
    // Starting at -1 tells "never finished" apart from "finished with code 0".
    int finishedWith = -1;
    QObject::connect(&m_wizard, &DeviceWindow::finished, [&](int code) { finishedWith = code; });

    m_wizard.Sel_Device_Pressed();

    EXPECT_EQ(m_ui.questions(),
              QStringList{"GSM-2\r\n" + NotWorking +
                          "\n\nAre you sure you want to continue without selecting device?"});
    EXPECT_EQ(m_selection.selectedDevices(), (QStringList{ports.at(0), ports.at(2)}));
    ASSERT_EQ(m_selection.deviceDetails().size(), 2);
    // deviceDetails holds only accepted records, so index 1 is the third phone; the silent one
    // left no entry.
    EXPECT_EQ(m_selection.deviceDetails().at(1).value(DeviceKey::ComPort), "GSM-3");
    // The current device is the one accepted last, GSM-3, not the first.
    EXPECT_EQ(m_selection.currentDeviceName(), ports.at(2));
    EXPECT_EQ(m_selection.currentDeviceShortName(), "GSM-3");
    EXPECT_EQ(finishedWith, 1);
    EXPECT_FALSE(m_wizard.isWaitShown());
    // Every device was left closed: the accepted ones open again at once.
    for (const QString& port : {ports.at(0), ports.at(2)}) {
        // Each accepted port is opened again with a fresh engine and then closed. A non-negative
        // descriptor shows that the check released the port.
        DIDIDO engine;
        const int fd = connect(engine, port);
        EXPECT_GE(fd, 0);
        disconnect(engine, fd);
    }
}

// The extra presses arrive while the first Select is still checking phones, and all of them must
// be ignored. The wizard finishes once, asks one question and leaves no scan running.
TEST_F(DeviceChoiceTest, WhileSelectChecksTheDevicesTheKeysCannotPressItAgainNorLeave) {
    const QStringList ports =
        listThreePhones({profile("generic"), profile("silent"), profile("generic")});
    m_ui.answerQuestions({true});
    QList<int> finishedWith;
    QObject::connect(&m_wizard, &DeviceWindow::finished, [&](int code) { finishedWith << code; });
    // Enter or Space (Select), Esc (leave) and Search Again, while the first device is checked.
    QTimer::singleShot(0, &m_wizard, [this] {
        m_wizard.Sel_Device_Pressed();
        m_wizard.ContinueOfflinePressed();
        m_wizard.Search_dev_Pressed();
    });

    m_wizard.Sel_Device_Pressed();

    // A single finish with code 1 shows that both the second Select and ContinueOffline did
    // nothing.
    EXPECT_EQ(finishedWith, QList<int>{1});
    EXPECT_EQ(m_ui.questions().size(), 1);
    // No scan is running, so Search Again was ignored as well.
    EXPECT_FALSE(m_wizard.isScanRunning());
    EXPECT_EQ(m_selection.selectedDevices(), (QStringList{ports.at(0), ports.at(2)}));
}

// Answering no stops at the failing phone. GSM-1, checked before it, stays accepted, GSM-3 is
// never added, and the wizard stays open with the wait indicator hidden.
TEST_F(DeviceChoiceTest, NoToTheQuestionKeepsTheWizardOpenWithTheDevicesAcceptedSoFar) {
    const QStringList ports =
        listThreePhones({profile("generic"), profile("silent"), profile("generic")});
    m_ui.answerQuestions({false});
    bool finished = false;
    QObject::connect(&m_wizard, &DeviceWindow::finished, [&] { finished = true; });

    m_wizard.Sel_Device_Pressed();

    EXPECT_FALSE(finished);
    EXPECT_EQ(m_selection.selectedDevices(), QStringList{ports.at(0)});
    EXPECT_EQ(m_selection.currentDeviceShortName(), "GSM-1");
    EXPECT_FALSE(m_wizard.isWaitShown());
}

// Each case lists one phone whose centre settings cannot send. Select must refuse with an alert
// naming the port, before it sends the phone anything.
TEST_F(DeviceChoiceTest, ServiceCentreRefusalsNameThePortAndKeepTheWizardOpen) {
    struct Case {
        const char* name;
        QString defaultCentre;
        QString useCustom;
        QString customCentre;
        QString message;
    };
    // In the third case the custom box is on but empty and there is no default either; the
    // default-missing text is the one shown.
    const QList<Case> cases = {
        {"no centre at all", "", "N", "", DeviceWindow::DefaultSmscMissingText},
        {"custom switched on without a number", "+447785016005", "Y", "",
         DeviceWindow::CustomSmscMissingText},
        {"custom without a number and no default", "", "Y", "",
         DeviceWindow::DefaultSmscMissingText},
    };
    const QStringList ports = startPhones({profile("generic")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the list and the recorded events are reset, so each case sees only its own row and
        // its own alerts.
        m_wizard.nsPortListData.clear();
        m_ui.clear();
        DeviceRecord record = phoneRecord(ports.at(0), "GSM-1");
        record.insert(DeviceKey::DefSmsc, c.defaultCentre);
        record.insert(DeviceKey::UseCusSmsc, c.useCustom);
        record.insert(DeviceKey::CusSmsc, c.customCentre);
        listInWizard({record});
        bool finished = false;
        // The connection is dropped after the press. Otherwise a later case's signal would write
        // into this iteration's finished, which is out of scope by then.
        const auto connection =
            QObject::connect(&m_wizard, &DeviceWindow::finished, [&] { finished = true; });

        m_wizard.Sel_Device_Pressed();

        QObject::disconnect(connection);
        // The alert is a newline, the short port name, CRLF and then the case's message.
        EXPECT_EQ(m_ui.alerts(), QStringList{"\nGSM-1\r\n" + c.message});
        EXPECT_FALSE(finished);
        EXPECT_TRUE(m_selection.selectedDevices().isEmpty());
        EXPECT_FALSE(m_wizard.isWaitShown());
    }
    // Refused on its settings alone: the phone never heard a command.
    EXPECT_TRUE(received(0).isEmpty());
}

// Both attempts get the same alert. First the only row is unticked (State "0"); then it is ticked
// but Prev_Index is -1, so no row counts as highlighted. Focus returns to the table.
TEST_F(DeviceChoiceTest, NothingTickedOrNothingHighlightedIsRefused) {
    const QStringList ports = startPhones({profile("generic")});
    DeviceRecord record = phoneRecord(ports.at(0), "GSM-1");
    record.insert(DeviceKey::State, "0");
    listInWizard({record});
    m_wizard.Sel_Device_Pressed();
    m_wizard.setDeviceTicked(0, true);
    m_wizard.Prev_Index = -1;
    m_wizard.Sel_Device_Pressed();
    EXPECT_EQ(m_ui.alerts(), (QStringList{"\nPlease select device from list.",
                                          "\nPlease select device from list."}));
    EXPECT_EQ(m_wizard.focusTarget(), DeviceWindow::Focus::Table);
}

// Ticks up to 32 pass without an alert. The 33rd is refused with one alert and its State stays
// "0". Unticking row 5 frees a place, so row 32 then ticks without a second alert.
TEST_F(DeviceChoiceTest, AThirtyThirdDeviceCannotBeTicked) {
    QList<DeviceRecord> records;
    for (int i = 0; i < 33; ++i) {
        DeviceRecord record =
            phoneRecord(QStringLiteral("/dev/ttyUSB%1").arg(i), QStringLiteral("ttyUSB%1").arg(i));
        record.insert(DeviceKey::State, "0");
        records << record;
    }
    listInWizard(records);
    for (int i = 0; i < 32; ++i)
        m_wizard.setDeviceTicked(i, true);
    EXPECT_TRUE(m_ui.alerts().isEmpty());
    // Count_For_Device_Selection returns an unsigned count, hence 32u.
    EXPECT_EQ(m_wizard.Count_For_Device_Selection(), 32u);

    m_wizard.setDeviceTicked(32, true);
    EXPECT_EQ(m_ui.alerts(), QStringList{"\n" + Phone_List_Wnd::TooManyDevicesText});
    EXPECT_EQ(m_wizard.Get_Item_Text(32, DeviceKey::State), "0");

    // Room again after an untick.
    m_wizard.setDeviceTicked(5, false);
    m_wizard.setDeviceTicked(32, true);
    EXPECT_EQ(m_wizard.Get_Item_Text(32, DeviceKey::State), "1");
    EXPECT_EQ(m_ui.alerts().size(), 1);
}

// Each case types a number with the custom box on and then applies it. A valid number is stored
// and UseCusSmsc becomes "Y". Any other input leaves the column empty and UseCusSmsc at "N", and
// raises the invalid-number alert.
TEST_F(DeviceChoiceTest, TheCustomServiceCentreRule) {
    struct Case {
        QString typed;
        bool valid;
        QString stored;
    };
    const QList<Case> cases = {
        {"+447785016005", true, "+447785016005"},
        {"447785016005", true, "447785016005"},
        {"+44 7785-016 005", true, "+447785016005"}, // spaces and hyphens removed
        {"44+7785016005", false, ""},                // "+" inside
        {"++447785016005", false, ""},
        {"", false, ""},
        {"   ", false, ""},
        {"+44 7785 O16005", false, ""}, // a letter O
    };
    listInWizard({phoneRecord("/dev/ttyUSB0", "ttyUSB0")});
    // Ticking the custom box swaps which of the two centre fields is enabled.
    m_wizard.Custom_SMSC_Pressed(true);
    EXPECT_FALSE(m_wizard.isEnabled(DeviceWindow::Control::DefSmsc));
    EXPECT_TRUE(m_wizard.isEnabled(DeviceWindow::Control::CusSmsc));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Both columns are reset before each case, so a valid earlier case cannot leave a stored
        // number or "Y" behind for the next one.
        m_wizard.Update_Column_Value("/dev/ttyUSB0", DeviceKey::CusSmsc, "");
        m_wizard.Update_Column_Value("/dev/ttyUSB0", DeviceKey::UseCusSmsc, "N");
        m_ui.clear();
        m_wizard.customSmscEdited(c.typed);

        // Update_Custom_Smsc_Func_Call returns whether the typed number passed, and writes it into
        // row 0 when it does.
        EXPECT_EQ(m_wizard.Update_Custom_Smsc_Func_Call(), c.valid);
        EXPECT_EQ(m_wizard.Get_Item_Text(0, DeviceKey::CusSmsc), c.stored);
        EXPECT_EQ(m_wizard.Get_Item_Text(0, DeviceKey::UseCusSmsc), c.valid ? "Y" : "N");
        EXPECT_EQ(m_ui.alerts(),
                  c.valid ? QStringList() : QStringList{"\n" + DeviceWindow::InvalidSmscText});
    }

    // Turning the box off forgets the custom number.
    m_wizard.customSmscEdited("+447700900123");
    ASSERT_TRUE(m_wizard.Update_Custom_Smsc_Func_Call());
    // Unticking clears the edit field and the row's number and sets UseCusSmsc back to "N".
    m_wizard.Custom_SMSC_Pressed(false);
    EXPECT_EQ(m_wizard._cus_smsc_edit, "");
    EXPECT_EQ(m_wizard.Get_Item_Text(0, DeviceKey::CusSmsc), "");
    EXPECT_EQ(m_wizard.Get_Item_Text(0, DeviceKey::UseCusSmsc), "N");
    EXPECT_TRUE(m_wizard.isEnabled(DeviceWindow::Control::DefSmsc));
    EXPECT_FALSE(m_wizard.isEnabled(DeviceWindow::Control::CusSmsc));
    // With the box off the rule holds whatever the field says.
    m_wizard.customSmscEdited("44+");
    EXPECT_TRUE(m_wizard.Update_Custom_Smsc_Func_Call());

    // The field keeps 20 characters.
    m_wizard.customSmscEdited("+4477850160051234567890");
    // 23 characters are typed and the first 20 are kept.
    EXPECT_EQ(m_wizard._cus_smsc_edit, "+4477850160051234567");
    // The test-number field has the same 20-character limit: 25 characters typed, 20 kept.
    m_wizard.testNumberEdited("0123456789012345678901234");
    EXPECT_EQ(m_wizard.test_sms_num, "01234567890123456789");
}

// The notice appears only when the mode really changes to text. A repeated Text press adds
// nothing, while PDU followed by Text adds a second notice. Switching to text first checks the
// custom centre, and a bad number blocks the switch.
TEST_F(DeviceChoiceTest, TheTextModeNoticeComesOnceForEachChangeToTextMode) {
    listInWizard({phoneRecord("/dev/ttyUSB0", "ttyUSB0")});
    // Precondition: the wizard starts from the PDU setting of the listed record, so the first Text
    // press is a real change.
    ASSERT_EQ(m_wizard.PDU_TEXT_MODE_SEL, 1);

    m_wizard.Text_Mode_Radio();
    m_wizard.Text_Mode_Radio(); // already text: nothing
    EXPECT_EQ(m_ui.alerts(), QStringList{"\n" + DeviceWindow::TextModeInfoText});
    EXPECT_EQ(m_wizard.Get_Item_Text(0, DeviceKey::SmsMode), "Text Mode");
    EXPECT_TRUE(m_wizard._text_mode_rd);
    EXPECT_FALSE(m_wizard._pdu_mode_rd);

    m_wizard.PDU_Mode_Radio();
    EXPECT_EQ(m_wizard.Get_Item_Text(0, DeviceKey::SmsMode), "PDU Mode");
    m_wizard.Text_Mode_Radio();
    EXPECT_EQ(m_ui.alerts().size(), 2);

    // A bad custom number keeps the mode as it was.
    m_wizard.PDU_Mode_Radio();
    m_wizard.Custom_SMSC_Pressed(true);
    // "44+1" has a plus after the first character, which the custom rule rejects.
    m_wizard.customSmscEdited("44+1");
    m_ui.clear();
    m_wizard.Text_Mode_Radio();
    EXPECT_EQ(m_ui.alerts(), QStringList{"\n" + DeviceWindow::InvalidSmscText});
    EXPECT_EQ(m_wizard.Get_Item_Text(0, DeviceKey::SmsMode), "PDU Mode");
    EXPECT_TRUE(m_wizard._pdu_mode_rd);
    EXPECT_FALSE(m_wizard._text_mode_rd);
}

} // namespace
