/*
 * Tests the main window's connect-devices command, from the information window through the wizard
 * to the tickers and the port chooser, with the wizard scanning only virtual ports. playConnect
 * installs a modal handler that plays the user. It continues or cancels the information window and
 * waits for the wizard's scan. It then ticks the given rows and presses Select, or continues
 * offline when no rows are given. Each test starts phones, sets up playConnect, calls one of the
 * connection commands and checks the ticker title and visibility, the port list and the current
 * device. TearDown waits for any scan to end, since one can still be running when a test finishes.
 */
#include "DeviceWindowsFixture.h"

#include "app/ParvelAppDelegate.h"
#include "app/ui/MainWindow.h"
#include "common/ui/ClickableLabel.h"
#include "devices/Connection_Info.h"
#include "devices/Selected_Device_Details_GSM.h"
#include "stores/DataFolder.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QTemporaryDir>

namespace {

// The connect-devices command of the main window, from the information window to the tickers.
class ConnectDevicesTest : public DeviceWindowsFixture {
protected:
    void SetUp() override {
        DeviceWindowsFixture::SetUp();
        // Restricts the wizard's port search to PortEnumerator's VirtualOnly source.
        wizard().setPortSources(PortEnumerator::Sources::VirtualOnly);
    }
    void TearDown() override {
        EXPECT_TRUE(TestSupport::waitUntil([this] { return !wizard().isScanRunning(); },
                                           std::chrono::seconds(60)));
        DeviceWindowsFixture::TearDown();
    }

    Phone_List_Wnd& wizard() { return m_app.deviceConnection().wizard(); }

    // The user continues past the information window, waits for the scan, ticks the rows and
    // presses Select (or leaves when none).
    void playConnect(const QList<int>& rows, int infoResult = 1) {
        // Called for each modal window. It answers by the controller's type and returns the code
        // that window ends with.
        m_ui.setModalHandler([this, rows, infoResult](QObject* controller) {
            if (auto* info = qobject_cast<Connection_Info*>(controller)) {
                // infoResult 1 continues and anything else cancels. The information window's own
                // result code is returned either way.
                infoResult == 1 ? info->Continue_Btn() : info->CancelPressed();
                return info->resultCode();
            }
            // Any other window is left at once with code 0.
            if (controller != &wizard())
                return 0;
            // Ticking before the scan has finished would act on an incomplete list.
            EXPECT_TRUE(TestSupport::waitUntil([this] { return !wizard().isScanRunning(); },
                                               std::chrono::seconds(60)));
            for (const int row : rows)
                wizard().setDeviceTicked(row, true);
            if (rows.isEmpty())
                wizard().ContinueOfflinePressed();
            else
                wizard().Sel_Device_Pressed();
            return wizard().resultCode();
        });
    }

    QTemporaryDir m_dir;
    ParvelAppDelegate m_app{DataFolder(m_dir.filePath("share/parvel"))};
};

TEST_F(ConnectDevicesTest, TwoChosenDevicesFillTheTickerAndThePortChooser) {
    const QStringList ports =
        startPhones({profile("generic"), profile("generic"), profile("generic")});
    ASSERT_TRUE(m_app.awakeFromNib());
    MainWindow window(&m_app);
    window.show();
    // The first ClickableLabel found is taken as the no-device ticker and the second as the device
    // ticker.
    auto* noDeviceTicker = window.findChildren<ClickableLabel*>().at(0);
    EXPECT_TRUE(noDeviceTicker->isVisible());

    playConnect({0, 2});
    m_app.deviceConnection().Mobil_Conn_Gif_Pressed();

    EXPECT_EQ(m_app.deviceTickerTitle, "2 Mobile Device selected.");
    EXPECT_FALSE(m_app.noDeviceTickerVisible);
    EXPECT_FALSE(noDeviceTicker->isVisible());
    // Rows 0 and 2 were ticked, so the chooser holds their two ports in row order, followed by All
    // Device.
    const QStringList expected = {ports.at(0), ports.at(2), "All Device"};
    EXPECT_EQ(m_app._cb_ports_ComboBox.items, expected);
    EXPECT_EQ(m_app._cb_ports_ComboBox.selectedText(), "All Device");
    auto* chooser = window.findChildren<QComboBox*>().at(0);
    EXPECT_EQ(chooser->currentText(), "All Device");
    // The current device's short name is GSM-3, that of the third phone.
    EXPECT_EQ(m_app.deviceSelection().currentDeviceShortName(), "GSM-3");
    // No alert or question was raised along the way.
    EXPECT_TRUE(m_ui.texts().isEmpty());

    // The sending engines read the chosen devices' settings through the selection.
    EXPECT_EQ(m_app.deviceSelection().Get_Sel_Port_Details(ports.at(2), "SMSMode"), "PDU Mode");

    // A click on the device ticker opens the selected-devices window.
    m_ui.clear();
    m_ui.setModalHandler([](QObject* controller) {
        auto* details = qobject_cast<Selected_Device_Details_GSM*>(controller);
        EXPECT_NE(details, nullptr);
        if (details) {
            EXPECT_EQ(details->nsPortListData.size(), 2);
        }
        return 1;
    });
    auto* deviceTicker = window.findChildren<ClickableLabel*>().at(1);
    EXPECT_EQ(deviceTicker->text(), "2 Mobile Device selected.");
    // A left-button release inside the ticker is what the test sends as the click.
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(2, 2),
                      deviceTicker->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(deviceTicker, &click);
    // Exactly one modal window, the details window, was opened. Its handler checked it lists both
    // chosen devices.
    EXPECT_EQ(m_ui.events().size(), 1);
}

TEST_F(ConnectDevicesTest, OneDeviceIsNamedLeavingShowsNoDeviceAndCancelChangesNothing) {
    startPhones({profile("generic")});
    playConnect({0});
    m_app.deviceConnection().No_Device_Ticker_Click();
    // With one device chosen the title is its short name instead of a count.
    EXPECT_EQ(m_app.deviceTickerTitle, "GSM-1");
    EXPECT_EQ(m_app._cb_ports_ComboBox.items.size(), 1);
    // The single port is in the chooser and selected, with no All Device entry added.
    EXPECT_EQ(m_app._cb_ports_ComboBox.selected, 0);

    // Cancel in the information window: the choice stays as it was.
    playConnect({}, 0);
    m_app.deviceConnection().Search_All_Modem();
    EXPECT_EQ(m_app.deviceTickerTitle, "GSM-1");

    // Leaving the wizard without a choice.
    playConnect({});
    m_app.deviceConnection().Search_All_Modem();
    EXPECT_EQ(m_app.deviceTickerTitle, ParvelAppDelegate::NoDeviceSelectedText);
    EXPECT_TRUE(m_app.noDeviceTickerVisible);
    // Leaving without a choice clears the earlier one: the port list is empty and there is no
    // current device.
    EXPECT_TRUE(m_app._cb_ports_ComboBox.items.isEmpty());
    EXPECT_EQ(m_app.deviceSelection().currentDeviceName(), "");

    // With no device chosen the device ticker opens nothing.
    m_ui.clear();
    m_app.deviceConnection().Open_Sel_Dev_Details_Window();
    EXPECT_TRUE(m_ui.events().isEmpty());
}

} // namespace
