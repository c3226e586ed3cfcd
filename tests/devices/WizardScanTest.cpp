/*
 * Checks the connection wizard's scan. The tests cover what is listed for each phone that answers,
 * every control's state when ready or empty, a phone that exposes two ports, and stopping or
 * leaving during a scan. They also check that the dialog stays live while a scan runs. Scripted
 * phones are started, some with slowed answers so that a modal handler runs mid-scan. The tests
 * then call the wizard's slots and compare its list, fields, control states and recorded UI
 * events. PhoneListDialog, built over the wizard, is checked to mirror the wizard's list in its
 * table, check boxes and details text.
 */
#include "DeviceWindowsFixture.h"

#include "devices/ui/PhoneListDialog.h"

#include "support/TestSupport.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTableView>

namespace {

using Control = DeviceWindow::Control;

// Uses only the shared fixture's helpers.
class WizardScanTest : public DeviceWindowsFixture {};

TEST_F(WizardScanTest, ListsEveryPhoneWithItsDetailsAndHighlightsTheFirst) {
    const QStringList ports =
        startPhones({profile("generic"), profile("quirky"), profile("generic")});
    // openWizard's result is 0 after a normal scan that ends with phones listed.
    EXPECT_EQ(openWizard(), 0);

    ASSERT_EQ(m_wizard.nsPortListData.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const DeviceRecord& record = m_wizard.nsPortListData.at(i);
        // Rows follow port order, and ComPort is named from the position: GSM-1, GSM-2, GSM-3.
        EXPECT_EQ(record.value(DeviceKey::PortDetail), ports.at(i));
        EXPECT_EQ(record.value(DeviceKey::ComPort), QStringLiteral("GSM-%1").arg(i + 1));
        // Each record holds the full 17 keys, and State "0" means the row starts unticked.
        EXPECT_EQ(record.size(), 17);
        EXPECT_EQ(record.value(DeviceKey::State), "0");
    }
    const DeviceRecord& quirky = m_wizard.nsPortListData.at(1);
    EXPECT_EQ(quirky.value(DeviceKey::Manufacture), "QuirkTel");
    EXPECT_EQ(quirky.value(DeviceKey::Model), "X200");
    // The quirky phone's answers still parse: battery with charging marked, and signal 12 falls in
    // the Medium band.
    EXPECT_EQ(quirky.value(DeviceKey::Battery), "80% ( Charging )");
    EXPECT_EQ(quirky.value(DeviceKey::Signal), "Medium (12)");
    EXPECT_EQ(quirky.value(DeviceKey::DefSmsc), "+447802092035"); // read in hexadecimal
    QSet<QString> imeis;
    for (const DeviceRecord& record : m_wizard.nsPortListData)
        imeis.insert(record.value(DeviceKey::Imei));
    // Three distinct, non-empty IMEIs, so every phone's identity was read.
    EXPECT_EQ(imeis.size(), 3);
    EXPECT_FALSE(imeis.contains(QString()));

    // Ready: the first phone highlighted with its details, every control back.
    EXPECT_EQ(m_wizard.Prev_Index, 0);
    EXPECT_EQ(m_wizard._comport_edit, "GSM-1");
    EXPECT_EQ(m_wizard._port_det_edit, ports.at(0));
    // Details are "Label :value" lines, each one ending in CRLF.
    EXPECT_EQ(m_wizard.m_dev_det_str,
              "COM Port :GSM-1\r\nManufacturer :Parvel\r\nModel :VM-900\r\nRevision :1.0.0\r\n"
              "Supported SMS Mode :PDU Mode & Text Mode\r\nBattery :85%\r\n"
              "Default SMSC No. :+447785016005\r\nOperator Code :Parvel Net\r\n"
              "Signal Quality :High (21)\r\n");
    EXPECT_EQ(m_wizard._def_smsc_edit, "+447785016005");
    // Mode selector 1 with the PDU radio on follows the first phone's "PDU Mode".
    EXPECT_EQ(m_wizard.PDU_TEXT_MODE_SEL, 1);
    EXPECT_TRUE(m_wizard._pdu_mode_rd);
    for (const Control control :
         {Control::Table, Control::SelectBtn, Control::SearchBtn, Control::TestButton,
          Control::TestNumber, Control::PduRadio, Control::DefSmsc, Control::CusSmscChk})
        EXPECT_TRUE(m_wizard.isEnabled(control)) << int(control);
    // Stop is enabled only while a scan runs, and the custom centre edit only while its box is
    // ticked.
    EXPECT_FALSE(m_wizard.isEnabled(Control::StopBtn));
    EXPECT_FALSE(m_wizard.isEnabled(Control::CusSmsc)); // until the box is ticked
    // The progress value is reset to 0 once the scan ends.
    EXPECT_EQ(m_wizard.progressValue, 0);
    EXPECT_TRUE(m_ui.texts().isEmpty());

    // The window as the user sees it, with the quirky phone highlighted and two ticked.
    m_wizard.tableViewSelectionDidChange(1);
    m_wizard.setDeviceTicked(0, true);
    m_wizard.setDeviceTicked(1, true);
    m_wizard.testNumberEdited("+447700900123");
    PhoneListDialog dialog(&m_wizard, nullptr);
    dialog.show();
    auto* table = dialog.findChild<QTableView*>();
    ASSERT_EQ(table->model()->rowCount(), 3);
    EXPECT_EQ(table->model()->index(1, 2).data().toString(), "X200");
    // The dialog's check column mirrors State, and its selection follows the highlighted row 1.
    EXPECT_EQ(table->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(table->selectionModel()->selectedRows().value(0).row(), 1);
    // A click in a check box reaches the wizard's list.
    table->model()->setData(table->model()->index(2, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(m_wizard.Get_Item_Text(2, DeviceKey::State), "1");
    table->model()->setData(table->model()->index(2, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(m_wizard.Get_Item_Text(2, DeviceKey::State), "0");
    // The details pane shows the highlighted quirky phone.
    EXPECT_TRUE(dialog.findChild<QPlainTextEdit*>()->toPlainText().contains("QuirkTel"));
    // The screenshot must be written as a non-empty file.
    const QString path = TestSupport::saveScreenshot(&dialog, "connection-wizard-three-phones");
    EXPECT_GT(QFileInfo(path).size(), 0);
}

TEST_F(WizardScanTest, NothingFoundLeavesTheDeviceControlsDisabledWithoutAMessage) {
    // One port refuses the message service test, one never answers.
    startPhones({profile("nosms"), profile("silent")});
    openWizard();

    EXPECT_TRUE(m_wizard.nsPortListData.isEmpty());
    for (const Control control :
         {Control::TestNumber, Control::TestButton, Control::PduRadio, Control::TextRadio,
          Control::DefSmsc, Control::CusSmsc, Control::CusSmscChk, Control::StopBtn})
        EXPECT_FALSE(m_wizard.isEnabled(control)) << int(control);
    // Only Search stays usable; the progress value is 0 and no row is highlighted (-1).
    EXPECT_TRUE(m_wizard.isEnabled(Control::SearchBtn));
    EXPECT_EQ(m_wizard.progressValue, 0);
    EXPECT_EQ(m_wizard.Prev_Index, -1);
    EXPECT_TRUE(m_ui.texts().isEmpty());

    // Nothing to choose from.
    m_wizard.Sel_Device_Pressed();
    EXPECT_EQ(m_ui.alerts(), QStringList{"\nDevice list is empty."});
}

TEST_F(WizardScanTest, APhoneWithTwoPortsIsListedOnceUnderItsFirstPort) {
    const QStringList ports = startPhones({profile("twoports"), profile("twoports")});
    openWizard();
    ASSERT_EQ(m_wizard.nsPortListData.size(), 1);
    // The single row keeps the path of the first of the two ports.
    EXPECT_EQ(m_wizard.nsPortListData.at(0).value(DeviceKey::PortDetail), ports.at(0));
}

TEST_F(WizardScanTest, StopEndsTheScanAfterTheDeviceAtHand) {
    // Slow answers keep the scan busy long enough to be stopped in the middle.
    startPhones({profile("generic"), profile("generic"), profile("generic"), profile("generic")},
                std::chrono::milliseconds(15));
    // The single Yes answers the stop question below.
    m_ui.answerQuestions({true});
    // Runs while the wizard's modal is up and the scan is still going, which the 15 ms answer
    // delay makes possible.
    m_ui.setModalHandler([this](QObject*) {
        EXPECT_TRUE(m_wizard.isScanRunning());
        EXPECT_TRUE(m_wizard.isEnabled(Control::StopBtn));
        EXPECT_FALSE(m_wizard.isEnabled(Control::SelectBtn));
        EXPECT_FALSE(m_wizard.isEnabled(Control::Table));
        // Waits, for up to 30 seconds, until at least one phone is listed, so the stop lands
        // mid-scan.
        EXPECT_TRUE(TestSupport::waitUntil([this] { return !m_wizard.nsPortListData.isEmpty(); },
                                           std::chrono::seconds(30)));
        m_wizard.Stopmodem_Searching_pressed();
        // While stopping, the wait sheet shows and Stop_Modem_SRCH reads 1; once the scan ends it
        // reads 0.
        EXPECT_TRUE(m_wizard.isWaitShown()); // Stopping
        EXPECT_EQ(m_wizard.Stop_Modem_SRCH(), 1);
        waitForScan();
        return 0;
    });
    m_wizard.Open_Ph_List_Wnd();

    EXPECT_EQ(m_ui.questions(), QStringList{Phone_List_Wnd::StopScanQuestion});
    // One or two rows: the device being scanned when Stop was pressed is finished with all 17
    // keys, and no later device is started.
    EXPECT_GE(m_wizard.nsPortListData.size(), 1);
    EXPECT_LE(m_wizard.nsPortListData.size(), 2);
    EXPECT_EQ(m_wizard.nsPortListData.last().size(), 17); // the device at hand was finished
    EXPECT_FALSE(m_wizard.isWaitShown());
    // The wait sheet is hidden exactly once.
    EXPECT_EQ(eventTexts(ScriptedUiServices::Kind::HideWait).size(), 1);
    EXPECT_TRUE(m_wizard.isEnabled(Control::SelectBtn));
    EXPECT_FALSE(m_wizard.isEnabled(Control::StopBtn));
    EXPECT_EQ(m_wizard.Stop_Modem_SRCH(), 0);
    EXPECT_EQ(m_wizard.Prev_Index, 0);

    // Searching again lists all four.
    m_wizard.Search_dev_Pressed();
    EXPECT_TRUE(m_wizard.isScanRunning());
    EXPECT_TRUE(m_wizard.nsPortListData.isEmpty());
    waitForScan();
    EXPECT_EQ(m_wizard.nsPortListData.size(), 4);
}

TEST_F(WizardScanTest, LeavingDuringAScanAsksFirstAndClearsTheCurrentDevice) {
    startPhones({profile("generic"), profile("generic"), profile("generic")},
                std::chrono::milliseconds(15));
    // A current device is set beforehand so the test can check that leaving clears it.
    m_selection.setCurrentDevice("/dev/ttyUSB0", "ttyUSB0");
    // The first leave question is answered No, the second Yes.
    m_ui.answerQuestions({false, true});
    bool endedOnNo = true;
    m_ui.setModalHandler([&](QObject*) {
        EXPECT_TRUE(m_wizard.isScanRunning());
        m_wizard.ContinueOfflinePressed(); // No: the wizard stays, the scan goes on
        // Becomes true if the No answer ended the wizard or began stopping the scan; both must
        // stay zero.
        endedOnNo = m_wizard.resultCode() != 0 || m_wizard.Stop_Modem_SRCH() != 0;
        EXPECT_TRUE(m_wizard.isScanRunning());
        m_wizard.ContinueOfflinePressed(); // Yes
        return m_wizard.resultCode();
    });
    int finishedWith = -1;
    // Records the code the wizard finishes with, -1 if it never finishes.
    QObject::connect(&m_wizard, &DeviceWindow::finished, [&](int code) { finishedWith = code; });
    m_wizard.Open_Ph_List_Wnd();

    EXPECT_FALSE(endedOnNo);
    EXPECT_EQ(finishedWith, 0);
    EXPECT_EQ(m_ui.questions().size(), 2);
    EXPECT_EQ(m_selection.currentDeviceName(), "");
    EXPECT_EQ(m_selection.currentDeviceShortName(), "");
    // The scan finishes its device in the background, then takes the sheet away.
    waitForScan();
    EXPECT_FALSE(m_wizard.isWaitShown());
    EXPECT_LT(m_wizard.nsPortListData.size(), 3);
}

TEST_F(WizardScanTest, TheWindowShowsTheScanningStateAndStaysLive) {
    startPhones({profile("generic"), profile("generic")}, std::chrono::milliseconds(10));
    m_ui.setModalHandler([this](QObject*) {
        PhoneListDialog dialog(&m_wizard, nullptr);
        dialog.show();
        auto* progress = dialog.findChild<QProgressBar*>();
        QPushButton* stop = nullptr;
        QPushButton* select = nullptr;
        // Buttons are found by their text.
        for (auto* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == "Stop")
                stop = button;
            if (button->text() == "Select")
                select = button;
        }
        EXPECT_TRUE(stop->isEnabled());
        EXPECT_FALSE(select->isEnabled());
        // The event loop keeps running while the scan works: the bar shows the scan's progress
        // before the scan ends (and goes back to 0 at its end).
        int shownProgress = progress->value();
        // Only values emitted while Stop is enabled count, so a value set after the scan ended
        // cannot pass the check.
        QObject::connect(progress, &QProgressBar::valueChanged, progress, [&](int value) {
            if (stop->isEnabled())
                shownProgress = std::max(shownProgress, value);
        });
        waitForScan();
        EXPECT_GE(shownProgress, 1);
        // The bar's maximum equals the number of ports scanned, two here.
        EXPECT_EQ(progress->maximum(), 2);
        EXPECT_FALSE(stop->isEnabled());
        EXPECT_TRUE(select->isEnabled());
        // Once the scan ends, the dialog's table shows both phones.
        EXPECT_EQ(dialog.findChild<QTableView*>()->model()->rowCount(), 2);
        return 0;
    });
    m_wizard.Open_Ph_List_Wnd();
}

} // namespace
