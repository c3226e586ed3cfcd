/*
 * Tests the automated connection test, Automated_GSM_Sending, on virtual phones. It sends one
 * message per case, combining PDU or text mode with the phone's own or a custom service centre,
 * and records each case's status. ConnectionTestCasesTest covers the pure rules: which case keys a
 * phone gets from its supported modes and own centre, and how statuses are packed into and read
 * back from a history string. The fixture wires the wizard and the selected-devices window to the
 * same test object and selection. openFromWizard and openFromSelectedDevices open the test from
 * one of them and run the given checks while its window is modal.
 */
#include "DeviceWindowsFixture.h"

#include "devices/Automated_GSM_Sending.h"
#include "devices/ConnectionTestCases.h"
#include "devices/Selected_Device_Details_GSM.h"
#include "devices/ui/AutomatedGsmSendingDialog.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

const QString Sent = QStringLiteral("Message sent successfully.");
const QString OwnCentre = QStringLiteral("+447785016005"); // the virtual phones' own
// A second centre, so messages sent through the custom centre can be told apart from those through
// the phone's own.
const QString CustomCentre = QStringLiteral("+447700900999");
const QString TestNumber = QStringLiteral("+447700900123");

// The automated connection test opened from the wizard or the selected-devices window, on
// virtual phones, with the user played by a script.
class ConnectionTestTest : public DeviceWindowsFixture {
protected:
    void SetUp() override {
        DeviceWindowsFixture::SetUp();
        // Both openers share m_test, so the test window is the same object whichever way it is
        // opened.
        m_wizard.setConnectionTest(&m_test);
        m_details.setConnectionTest(&m_test);
    }

    void TearDown() override {
        EXPECT_TRUE(TestSupport::waitUntil([this] { return !m_test.isRunning(); },
                                           std::chrono::seconds(60)));
        DeviceWindowsFixture::TearDown();
    }

    // Opens the wizard on the phones, presses its automated-test button with the test number
    // filled in, and runs whileOpen in the test's window.
    void openFromWizard(const std::function<void()>& whileOpen) {
        m_ui.setModalHandler([this, whileOpen](QObject* controller) {
            if (controller == &m_wizard) {
                waitForScan();
                // The leading space checks that the number is trimmed, since the test window later
                // holds TestNumber without it.
                m_wizard.testNumberEdited(QStringLiteral(" ") + TestNumber);
                m_wizard.Automate_Button_Presses();
                // The wizard's result code becomes the code its modal run ends with.
                return m_wizard.resultCode();
            }
            if (controller == &m_test)
                whileOpen();
            // The test window ends with 0 once whileOpen has run, and so does any other window.
            return 0;
        });
        m_wizard.Open_Ph_List_Wnd();
    }

    // Opens the selected-devices window on records and its test from there.
    void openFromSelectedDevices(const QList<DeviceRecord>& records,
                                 const std::function<void()>& whileOpen) {
        for (const DeviceRecord& record : records)
            m_selection.accept(record);
        m_ui.setModalHandler([this, whileOpen](QObject* controller) {
            if (controller == &m_details) {
                m_details.testNumberEdited(TestNumber);
                m_details.Automate_Button_Presses();
            } else if (controller == &m_test) {
                whileOpen();
            }
            return 0;
        });
        m_details.Open_Gsm_Ph_Det_List_Wnd();
    }

    // Starts the test of the highlighted device with the custom centre and waits for its end.
    void runTest(const QString& customCentre = CustomCentre) {
        m_test.customSmscEdited(customCentre);
        m_test.Start_Case_Button_Presses();
        // Start must put the test in the running state at once. The run finishes later, which is
        // why the wait follows.
        ASSERT_TRUE(m_test.isRunning());
        waitForTestEnd();
    }

    void waitForTestEnd() {
        ASSERT_TRUE(TestSupport::waitUntil([this] { return !m_test.isRunning(); },
                                           std::chrono::seconds(60)));
    }

    // One value per case row, in table order, for the device highlighted now.
    QStringList caseColumn(const QString& key) const {
        QStringList values;
        for (const ConnectionTestRow& row : m_test.nsCaseListData)
            values << row.value(key);
        return values;
    }

    // The window is back to Idle and closes (answering Yes to any question).
    void expectIdleAndClosable() {
        EXPECT_FALSE(m_test.isRunning());
        EXPECT_FALSE(m_test.testControlsShown());
        EXPECT_FALSE(m_test.isWaitShown());
        EXPECT_TRUE(m_test.isEnabled(Automated_GSM_Sending::Control::PortTable));
        EXPECT_TRUE(m_test.isEnabled(Automated_GSM_Sending::Control::CusSmsc));
        bool closed = false;
        QObject::connect(&m_test, &Automated_GSM_Sending::finished, [&] { closed = true; });
        // Answering Yes lets Close get past its question about devices without chosen settings.
        m_ui.setDefaultAnswer(true);
        m_test.Close_Button_Presses();
        // Close emits finished before returning, so closed is already true here.
        EXPECT_TRUE(closed);
    }

    Selected_Device_Details_GSM m_details{m_selection};
    Automated_GSM_Sending m_test{m_selection};
};

TEST(ConnectionTestCasesTest, CasesFollowTheModesAndTheOwnCentre) {
    using C = ConnectionTestCases;
    struct Case {
        const char* name;
        QString supported;
        QString defaultSmsc;
        QStringList keys;
    };
    // The default-centre cases need an own centre. Without one only the custom-centre cases
    // remain, and a mode's pair appears only if that mode is listed, so NONE or an empty string
    // gives no cases.
    const QList<Case> cases = {
        {"both modes, own centre",
         ";PDU Mode;Text Mode;",
         OwnCentre,
         {C::PduDefault, C::PduCustom, C::TextDefault, C::TextCustom}},
        {"both modes, no own centre", ";PDU Mode;Text Mode;", "", {C::PduCustom, C::TextCustom}},
        {"text only", ";Text Mode;", OwnCentre, {C::TextDefault, C::TextCustom}},
        {"PDU only, no own centre", ";PDU Mode;", "", {C::PduCustom}},
        {"neither", "NONE", OwnCentre, {}},
        {"nothing read", "", OwnCentre, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(C::keysFor(c.supported, c.defaultSmsc), c.keys);
    }

    // With no own centre both modes give just the two custom cases, so Case 2 is text mode with
    // the custom centre.
    QList<ConnectionTestRow> rows = C::casesFor(";PDU Mode;Text Mode;", "", "VM-900", "");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).value(ConnectionTestKey::PossibleCase), "Case 2:");
    EXPECT_EQ(rows.at(1).value(ConnectionTestKey::CaseSms),
              "Text Mode with Custom SMSC is working for Device Model: VM-900");
    rows[0].insert(ConnectionTestKey::Status, "+CMS ERROR: 38");
    rows[1].insert(ConnectionTestKey::Status, Sent);
    const QString history = C::historyOf(rows);
    // The history holds, for each row in order, the key, ||, the status and || again.
    EXPECT_EQ(history, "PDU_CUS_SMSC||+CMS ERROR: 38||TXT_CUS_SMSC||" + Sent + "||");
    EXPECT_EQ(C::statusIn(history, C::TextCustom), Sent);
    EXPECT_EQ(C::statusIn(history, C::PduDefault), "");
    // An empty history or an absent key gives an empty status.
    EXPECT_EQ(C::statusIn("", C::PduCustom), "");
    EXPECT_EQ(C::statusIn("PDU_CUS_SMSC", C::PduCustom), ""); // no separator after the key
    // A status never passes for a key.
    EXPECT_EQ(C::statusIn("PDU_CUS_SMSC||TXT_CUS_SMSC||", C::TextCustom), "");
}

TEST_F(ConnectionTestTest, EveryListedDeviceGetsTheCasesItCouldUse) {
    ModemProfile noCentre = profile("generic");
    noCentre.smsc = "";
    ModemProfile noFormat = profile("generic");
    noFormat.messageFormats = {};
    // noCentre should lose the default-centre cases, textonly the PDU ones, and noFormat, with no
    // formats, should get no cases at all.
    startPhones({profile("generic"), noCentre, profile("textonly"), noFormat});
    openFromWizard([&] {
        ASSERT_EQ(m_test.nsPortListData.size(), 4);
        EXPECT_EQ(m_test.test_sms_num, TestNumber);
        // Every device of the wizard can be tested and given settings, ticked or not.
        EXPECT_EQ(m_selection.deviceDetails().size(), 4);
        EXPECT_TRUE(m_selection.selectedDevices().isEmpty());
        using C = ConnectionTestCases;
        const QList<QStringList> expected = {
            {C::PduDefault, C::PduCustom, C::TextDefault, C::TextCustom},
            {C::PduCustom, C::TextCustom},
            {C::TextDefault, C::TextCustom},
            {},
        };
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE(row);
            // Highlighting a row rebuilds the case table and titles for that device.
            m_test.tableViewSelectionDidChange(row);
            EXPECT_EQ(caseColumn(ConnectionTestKey::CaseName), expected.at(row));
            EXPECT_EQ(m_test.startTitle,
                      QStringLiteral("Start Test for Device Connected at : \nGSM-%1").arg(row + 1));
            // The information text separates its lines with \r\n.
            EXPECT_TRUE(m_test.m_info_str.startsWith(
                QStringLiteral("COM Port :GSM-%1\r\nManufacturer :Parvel\r\n").arg(row + 1)));
        }
        m_ui.clear();
        m_test.customSmscEdited(CustomCentre);
        // Row 3, the phone without formats, is still highlighted and has no cases. Use Settings
        // therefore alerts and moves focus to the empty case table.
        m_test.Use_Settings_Button_Presses();
        EXPECT_EQ(m_ui.alerts(), QStringList{"\n" + Automated_GSM_Sending::CaseListEmptyText});
        EXPECT_EQ(m_test.focusTarget(), Automated_GSM_Sending::Focus::CaseTable);
    });
}

TEST_F(ConnectionTestTest, EachCaseSendsItsOwnMessageInItsModeThroughItsCentre) {
    startPhones({profile("generic"), profile("textonly")});
    openFromWizard([&] {
        // Runs every case of the first phone, which is the one highlighted when the window opens.
        runTest();
        EXPECT_EQ(caseColumn(ConnectionTestKey::Status), QStringList(4, Sent));
        struct Expected {
            QString description;
            QString mode;
            QString centre;
        };
        const QList<Expected> expected = {
            {"PDU Mode with Default SMSC", "pdu", OwnCentre},
            {"PDU Mode with Custom SMSC", "pdu", CustomCentre},
            {"Text Mode with Default SMSC", "text", OwnCentre},
            {"Text Mode with Custom SMSC", "text", CustomCentre},
        };
        // The phone received the messages in the order the cases ran, which is the case table's
        // order.
        const QList<SubmittedMessage> messages = m_modems->messages(0);
        ASSERT_EQ(messages.size(), 4);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const Expected& e = expected.at(i);
            EXPECT_EQ(
                messages.at(i).text,
                QStringLiteral("'%1 is working for Device Model: VM-900'").arg(e.description));
            EXPECT_EQ(messages.at(i).mode, e.mode);
            EXPECT_EQ(messages.at(i).serviceCentre, e.centre);
            EXPECT_EQ(messages.at(i).number, TestNumber);
        }
        // The row keeps the custom centre last used, which is why the field shows it again when
        // this row is highlighted below.
        EXPECT_EQ(m_test.Get_Item_Text(0, ConnectionTestKey::LastSmsc), CustomCentre);

        // The text-only phone; then the first phone's results come back from its history.
        m_test.tableViewSelectionDidChange(1);
        // The custom-centre field follows the highlighted device, and the second phone has none
        // yet.
        EXPECT_EQ(m_test._cus_smsc_edit, "");
        runTest();
        EXPECT_EQ(caseColumn(ConnectionTestKey::Status), QStringList(2, Sent));
        ASSERT_EQ(m_modems->messages(1).size(), 2);
        EXPECT_EQ(m_modems->messages(1).at(0).mode, "text");
        // The text-only phone's first case is text mode through its own centre.
        EXPECT_EQ(m_modems->messages(1).at(0).serviceCentre, OwnCentre);
        m_test.tableViewSelectionDidChange(0);
        // Switching back restores the first phone's four statuses and its custom centre.
        EXPECT_EQ(caseColumn(ConnectionTestKey::Status), QStringList(4, Sent));
        EXPECT_EQ(m_test._cus_smsc_edit, CustomCentre);

        // Clearing forgets them, after asking.
        m_ui.answerQuestions({true});
        m_test.Clear_Status_Button_Presses();
        EXPECT_EQ(m_ui.questions().value(0),
                  QStringLiteral("Are you sure you want to clear the last connection test "
                                 "results performed on \" VM-900 \""));
        // After Yes the statuses become empty strings. They stay empty after switching away and
        // back, so the stored history was cleared too.
        EXPECT_EQ(caseColumn(ConnectionTestKey::Status), QStringList(4, QString()));
        m_test.tableViewSelectionDidChange(1);
        m_test.tableViewSelectionDidChange(0);
        EXPECT_EQ(caseColumn(ConnectionTestKey::Status), QStringList(4, QString()));
    });
}

TEST_F(ConnectionTestTest, EveryCaseGetsThroughToPhonesAsUsersHaveThem) {
    // Unsolicited codes and "\r\r\n" line ends; network answers after the read window; a
    // phone in the UCS2 character set, which reads the custom centre as hexadecimal digits.
    std::vector<ModemProfile> phones;
    for (const char* name : {"realphone", "lateanswer", "quirky"})
        phones.push_back(profile(name));
    startPhones(phones);
    openFromWizard([&] {
        for (int phone = 0; phone < int(phones.size()); ++phone) {
            SCOPED_TRACE(phones.at(phone).name.toStdString());
            m_test.tableViewSelectionDidChange(phone);
            runTest();
            EXPECT_EQ(caseColumn(ConnectionTestKey::Status), QStringList(4, Sent));
            const QList<SubmittedMessage> messages = m_modems->messages(phone);
            ASSERT_EQ(messages.size(), 4);
            // The own centre differs by profile, so it is read from the profile rather than
            // assumed.
            const QString own = QString::fromLatin1(phones.at(phone).smsc);
            // Cases run in the order PDU default, PDU custom, text default, text custom.
            const QStringList centres = {own, CustomCentre, own, CustomCentre};
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(messages.at(i).serviceCentre, centres.at(i)) << i;
                EXPECT_EQ(messages.at(i).number, TestNumber) << i;
            }
        }
    });
}

TEST_F(ConnectionTestTest, ADeviceThatFailsEndsItsTestAndTheWindowStillCloses) {
    ModemProfile secondRefused = profile("generic");
    // With refusedSubmission 2 the phone refuses its second submission, which the first row below
    // expects as +CMS ERROR: 38 for the second case.
    secondRefused.refusedSubmission = 2;
    const QStringList ports =
        startPhones({secondRefused, profile("silent"), profile("dropsend"), profile("generic")});
    QList<DeviceRecord> records;
    for (int i = 0; i < 3; ++i)
        records << phoneRecord(ports.at(i), QStringLiteral("GSM-%1").arg(i + 1));
    // A port that does not exist, for a device that cannot be opened at all.
    records << phoneRecord("/dev/parvel-no-such-port", "gone");
    struct Case {
        const char* name;
        QStringList statuses;
        QString alert; // "" for none
    };
    const QString refused = QStringLiteral("+CMS ERROR: 38");
    const QString noAnswer = Automated_GSM_Sending::ConnectionErrorStatus;
    // One case per row. A refused case does not stop the cases after it. A silent phone or a
    // dropped line marks every case. An unopenable port leaves every status empty and raises
    // NotWorkingText instead.
    const QList<Case> cases = {
        {"fails one case", {Sent, refused, Sent, Sent}, ""},
        {"silent", QStringList(4, noAnswer), ""},
        {"drops the line during the first send", QStringList(4, "Device Connection Error!"), ""},
        {"cannot be opened", QStringList(4, QString()),
         "\n" + Automated_GSM_Sending::NotWorkingText},
    };
    openFromSelectedDevices(records, [&] {
        ASSERT_EQ(m_test.nsPortListData.size(), 4);
        for (int row = 0; row < 4; ++row) {
            const Case& c = cases.at(row);
            SCOPED_TRACE(c.name);
            m_test.tableViewSelectionDidChange(row);
            m_ui.clear();
            runTest();
            EXPECT_EQ(caseColumn(ConnectionTestKey::Status), c.statuses);
            EXPECT_EQ(m_ui.alerts(), c.alert.isEmpty() ? QStringList() : QStringList{c.alert});
            EXPECT_FALSE(m_test.testControlsShown());
            // Whatever the failure, the run ends with the test controls hidden and the port table
            // usable again.
            EXPECT_TRUE(m_test.isEnabled(Automated_GSM_Sending::Control::PortTable));
        }
        // The statuses of the first device came out of its run, not from a later one.
        m_test.tableViewSelectionDidChange(0);
        EXPECT_EQ(caseColumn(ConnectionTestKey::Status), cases.at(0).statuses);
        // Three messages reached the phone: the four cases minus the refused one.
        EXPECT_EQ(m_modems->messages(0).size(), 3);
        expectIdleAndClosable();
        // Close's question names every listed device, comma-separated, because none of them has
        // had settings chosen.
        EXPECT_EQ(m_ui.questions().last(),
                  "You have not selected any connection settings yet for device connected at "
                  "GSM-1,GSM-2,GSM-3,gone.\nAre you sure to continue?");
    });
}

TEST_F(ConnectionTestTest, StopDuringTheSecondCaseKeepsWhatRanAndStopsTheRest) {
    startPhones({profile("generic")});
    openFromWizard([&] {
        m_test.customSmscEdited(CustomCentre);
        m_test.Start_Case_Button_Presses();
        // Case 2 is under way once the window says so.
        ASSERT_TRUE(TestSupport::waitUntil(
            [this] { return m_test._st_status == "Execute Case 2: PDU Mode with Custom SMSC"; }));
        EXPECT_TRUE(m_test.testControlsShown());
        EXPECT_FALSE(m_test.isEnabled(Automated_GSM_Sending::Control::PortTable));
        EXPECT_FALSE(m_test.isEnabled(Automated_GSM_Sending::Control::TestNumber));

        // Commands that must wait for the test say so, or do nothing.
        m_ui.clear();
        m_test.Use_Settings_Button_Presses();
        m_test.Close_Button_Presses();
        m_test.Start_Case_Button_Presses();
        // Use Settings and Close each alert that a test is in progress, while the second Start
        // raises nothing. That gives two alerts, not three.
        EXPECT_EQ(m_ui.alerts(), QStringList(2, "\n" + Automated_GSM_Sending::InProgressText));

        // Answers in order: No for the first Stop, Yes for the second.
        m_ui.answerQuestions({false, true});
        m_test.Stop_Button_Presses(); // No: the test goes on
        EXPECT_FALSE(m_test.isWaitShown());
        m_test.Stop_Button_Presses();
        EXPECT_EQ(m_ui.questions(), QStringList(2, Automated_GSM_Sending::StopQuestion));
        // The wait indicator shows after Yes until the stopped run ends, and is hidden exactly
        // once.
        EXPECT_TRUE(m_test.isWaitShown());
        waitForTestEnd();

        EXPECT_EQ(caseColumn(ConnectionTestKey::Status),
                  (QStringList{Sent, Sent, "Stopped", "Stopped"}));
        EXPECT_EQ(m_modems->messages(0).size(), 2);
        EXPECT_FALSE(m_test.isWaitShown());
        EXPECT_EQ(eventTexts(ScriptedUiServices::Kind::HideWait).size(), 1);
        // The stored history has the same statuses, Stopped included, in case order.
        EXPECT_EQ(m_test.Get_Item_Text(0, ConnectionTestKey::History),
                  "PDU_DEF_SMSC||" + Sent + "||PDU_CUS_SMSC||" + Sent +
                      "||TXT_DEF_SMSC||Stopped||TXT_CUS_SMSC||Stopped||");
        expectIdleAndClosable();
    });
}

TEST_F(ConnectionTestTest, UseSettingsGivesTheOpenerTheModeAndCentreThatWorked) {
    const QStringList ports = startPhones({profile("generic"), profile("generic")});
    // From the wizard: the second device, first scanned in PDU mode with its own centre.
    openFromWizard([&] {
        m_test.tableViewSelectionDidChange(1);
        // Spaces and the dash are cleaned out, so the wizard later holds CustomCentre.
        m_test.customSmscEdited("+44 7700-900999");
        m_test.caseSelectionDidChange(3); // text mode, custom centre
        // No for the first Use Settings, Yes for the second.
        m_ui.answerQuestions({false, true});
        m_test.Use_Settings_Button_Presses(); // No changes nothing
        EXPECT_EQ(m_wizard.Get_Item_Text(1, DeviceKey::SmsMode), "PDU Mode");
        m_test.Use_Settings_Button_Presses();

        EXPECT_EQ(m_ui.questions().value(1),
                  "You have selected 'Text Mode with Custom SMSC' settings for sending SMS using "
                  "'VM-900' connected at GSM-2.\n\nDo you want to continue with selected "
                  "settings?");
        EXPECT_EQ(m_ui.alerts().last(),
                  "\nSelected connection settings 'Text Mode with Custom SMSC' for device "
                  "'VM-900' have been applied successfully.");
        EXPECT_EQ(m_wizard.Prev_Index, 1);
        EXPECT_EQ(m_wizard.PDU_TEXT_MODE_SEL, 2);
        // The wizard's own controls now show row 1 with text mode and the custom centre checked
        // and filled.
        EXPECT_TRUE(m_wizard._text_mode_rd && !m_wizard._pdu_mode_rd);
        EXPECT_TRUE(m_wizard._cus_smsc_chk);
        EXPECT_EQ(m_wizard._cus_smsc_edit, CustomCentre);
        // The same three values are checked in the wizard's row and in the selection, so Use
        // Settings writes to both.
        for (const auto& value : {std::function<QString(const QString&)>([&](const QString& key) {
                                      return m_wizard.Get_Item_Text(1, key);
                                  }),
                                  std::function<QString(const QString&)>([&](const QString& key) {
                                      return m_selection.Get_Sel_Port_Details(ports.at(1), key);
                                  })}) {
            EXPECT_EQ(value(DeviceKey::SmsMode), "Text Mode");
            EXPECT_EQ(value(DeviceKey::UseCusSmsc), "Y");
            EXPECT_EQ(value(DeviceKey::CusSmsc), CustomCentre);
        }
        // The other device's row is left as it was.
        EXPECT_EQ(m_wizard.Get_Item_Text(0, DeviceKey::UseCusSmsc), "N");
        // The test table marks the row whose settings were used. GSM-1 has none yet, which Close
        // asks about next.
        EXPECT_EQ(m_test.Get_Item_Text(1, ConnectionTestKey::SettingUse), "Y");

        // GSM-1 has none yet: Close asks, and No keeps the window open.
        bool closed = false;
        QObject::connect(&m_test, &Automated_GSM_Sending::finished, [&] { closed = true; });
        m_ui.clear();
        m_ui.answerQuestions({false});
        m_test.Close_Button_Presses();
        EXPECT_EQ(m_ui.questions(),
                  QStringList{"You have not selected any connection settings yet for device "
                              "connected at GSM-1.\nAre you sure to continue?"});
        EXPECT_FALSE(closed);
        m_test.tableViewSelectionDidChange(0);
        m_test.customSmscEdited(CustomCentre); // required, though this case does not use it
        m_test.caseSelectionDidChange(0);
        m_ui.answerQuestions({true});
        m_test.Use_Settings_Button_Presses();
        m_ui.clear();
        m_test.Close_Button_Presses();
        EXPECT_TRUE(m_ui.questions().isEmpty());
        // Once every listed device has settings, Close asks nothing and finishes.
        EXPECT_TRUE(closed);
    });

    // From the selected-devices window: written through to the selection at once.
    m_selection.clear();
    DeviceRecord record = phoneRecord(ports.at(0), "GSM-1");
    record.insert(DeviceKey::SmsMode, "Text Mode");
    record.insert(DeviceKey::UseCusSmsc, "Y");
    record.insert(DeviceKey::CusSmsc, "+447700900555");
    openFromSelectedDevices({record}, [&] {
        m_test.customSmscEdited(CustomCentre);
        m_test.caseSelectionDidChange(0); // PDU mode, the device's own centre
        m_ui.answerQuestions({true});
        m_test.Use_Settings_Button_Presses();
        EXPECT_EQ(m_details.Get_Item_Text(0, DeviceKey::SmsMode), "PDU Mode");
        EXPECT_FALSE(m_details._cus_smsc_chk);
        EXPECT_EQ(m_selection.Get_Sel_Port_Details(ports.at(0), DeviceKey::SmsMode), "PDU Mode");
        EXPECT_EQ(m_selection.Get_Sel_Port_Details(ports.at(0), DeviceKey::UseCusSmsc), "N");
        // Choosing PDU mode with the own centre turns off and clears the record's custom centre,
        // in the selection as well as in the window.
        EXPECT_EQ(m_selection.Get_Sel_Port_Details(ports.at(0), DeviceKey::CusSmsc), "");
    });
}

TEST_F(ConnectionTestTest, OpeningAndStartingRefuseWhatCannotBeTested) {
    // The wizard before any scan, and with a custom centre that is not a number.
    m_wizard.Automate_Button_Presses();
    const QStringList ports = startPhones({profile("generic")});
    listInWizard({phoneRecord(ports.at(0), "GSM-1")});
    m_wizard.Custom_SMSC_Pressed(true);
    // A centre with a plus after its first character is refused with InvalidSmscText before the
    // test window can open.
    m_wizard.customSmscEdited("+44+7700");
    m_wizard.Automate_Button_Presses();
    EXPECT_EQ(m_ui.alerts(), (QStringList{"\n" + Phone_List_Wnd::NotScannedText,
                                          "\n" + DeviceWindow::InvalidSmscText}));
    // Neither refusal opened a modal window.
    EXPECT_TRUE(eventTexts(ScriptedUiServices::Kind::Modal).isEmpty());

    m_ui.clear();
    m_wizard.customSmscEdited(CustomCentre);
    m_ui.setModalHandler([&](QObject*) {
        struct Case {
            const char* name;
            QString centre;
            QString number;
            QString alert;
            Automated_GSM_Sending::Focus focus;
        };
        const QList<Case> cases = {
            {"no custom centre", "", TestNumber, DeviceWindow::InvalidSmscText,
             Automated_GSM_Sending::Focus::CustomSmsc},
            {"custom centre with a plus inside", "+4477+00", TestNumber,
             DeviceWindow::InvalidSmscText, Automated_GSM_Sending::Focus::CustomSmsc},
            {"no test number", CustomCentre, "", DeviceWindow::TestNumberInvalidText,
             Automated_GSM_Sending::Focus::TestNumber},
            {"letters in the test number", CustomCentre, "0770 CALL ME",
             DeviceWindow::TestNumberInvalidText, Automated_GSM_Sending::Focus::TestNumber},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            m_ui.clear();
            // Each case sets both fields, so only the one field named by the case is wrong.
            m_test.customSmscEdited(c.centre);
            m_test.testNumberEdited(c.number);
            m_test.Start_Case_Button_Presses();
            EXPECT_EQ(m_ui.alerts(), QStringList{"\n" + c.alert});
            EXPECT_EQ(m_test.focusTarget(), c.focus);
            EXPECT_FALSE(m_test.isRunning());
        }
        // The fields hold 20 characters at most.
        m_test.testNumberEdited("+4477009001234567890123");
        // Input longer than 20 characters is cut, not refused.
        EXPECT_EQ(m_test.test_sms_num, "+4477009001234567890");
        m_test.customSmscEdited("+4477009001234567890123");
        EXPECT_EQ(m_test._cus_smsc_edit, "+4477009001234567890");
        m_ui.clear();
        m_test.More_Info_SMSC_Pressed();
        EXPECT_EQ(m_ui.alerts(), QStringList{"\n" + Automated_GSM_Sending::MoreInfoText});
        return 0;
    });
    m_wizard.Automate_Button_Presses();
    // None of the refused starts sent anything to the phone.
    EXPECT_TRUE(received(0).isEmpty());
}

TEST_F(ConnectionTestTest, WindowAfterATestWithMixedResults) {
    ModemProfile secondRefused = profile("generic");
    secondRefused.refusedSubmission = 2;
    const QStringList ports = startPhones({secondRefused, profile("textonly")});
    QList<DeviceRecord> records = {phoneRecord(ports.at(0), "GSM-1"),
                                   phoneRecord(ports.at(1), "GSM-2")};
    // The second record claims text mode only. The checks below read the first, highlighted row,
    // whose second case is refused.
    records[1].insert(DeviceKey::SupSmsMode, ";Text Mode;");
    openFromSelectedDevices(records, [&] {
        // A real dialog over the test object, shown so the window after a run can be saved as a
        // screenshot.
        AutomatedGsmSendingDialog window(&m_test, nullptr);
        window.show();
        m_test.testNumberEdited(TestNumber);
        runTest();
        // Lets the dialog repaint with the final statuses before it is captured.
        QCoreApplication::processEvents();
        const QString path = TestSupport::saveScreenshot(&window, "connection-test-window");
        EXPECT_GT(QFileInfo(path).size(), 0);
        EXPECT_EQ(caseColumn(ConnectionTestKey::Status),
                  (QStringList{Sent, "+CMS ERROR: 38", Sent, Sent}));
    });
}

} // namespace
