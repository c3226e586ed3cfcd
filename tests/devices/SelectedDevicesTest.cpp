/*
 * Exercises the selected-devices window, which edits records already accepted into the shared
 * DeviceSelection. SetUp accepts two phones with different mode and centre settings. open installs
 * a modal handler, so whileOpen plays the user while Open_Gsm_Ph_Det_List_Wnd runs, and then
 * returns the window's result code. Each edit is checked in the selection straight away, and the
 * real dialog is built over the controller to check its table and save a screenshot.
 */
#include "DeviceWindowsFixture.h"

#include "devices/Selected_Device_Details_GSM.h"
#include "devices/ui/SelectedDeviceDetailsDialog.h"

#include "support/TestSupport.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace {

class SelectedDevicesTest : public DeviceWindowsFixture {
protected:
    // The second phone differs from the first in model, mode and custom centre, so switching rows
    // shows every field being reloaded.
    void SetUp() override {
        DeviceWindowsFixture::SetUp();
        DeviceRecord second = phoneRecord("/dev/ttyACM1", "ttyACM1");
        second.insert(DeviceKey::Model, "MC7304");
        second.insert(DeviceKey::SmsMode, "Text Mode");
        second.insert(DeviceKey::UseCusSmsc, "Y");
        second.insert(DeviceKey::CusSmsc, "+447700900555");
        m_selection.accept(phoneRecord("/dev/ttyUSB0", "ttyUSB0"));
        m_selection.accept(second);
    }

    // Opens the window; whileOpen plays the user. Returns the window's result.
    int open(const std::function<void()>& whileOpen) {
        // Capturing whileOpen by reference is sound only because the handler runs inside
        // Open_Gsm_Ph_Det_List_Wnd below, while open's argument is still alive.
        m_ui.setModalHandler([&](QObject* controller) {
            if (controller != &m_details)
                return 0;
            whileOpen();
            return m_details.resultCode();
        });
        m_details.Open_Gsm_Ph_Det_List_Wnd();
        return m_details.resultCode();
    }

    // Shares m_selection with the fixture's wizard, so both controllers see the same accepted
    // records.
    Selected_Device_Details_GSM m_details{m_selection};
};

TEST_F(SelectedDevicesTest, ShowsTheSelectionAndWritesEveryChangeThroughAtOnce) {
    const int result = open([this] {
        ASSERT_EQ(m_details.nsPortListData.size(), 2);
        // Each row the window holds has 8 values.
        EXPECT_EQ(m_details.nsPortListData.at(1).size(), 8);
        EXPECT_EQ(m_details.Prev_Index, 0);
        EXPECT_EQ(m_details._port_det_edit, "/dev/ttyUSB0");
        EXPECT_EQ(m_details._def_smsc_edit, "+447785016005");
        EXPECT_TRUE(m_details._pdu_mode_rd);

        // Highlighting row 1 reloads the edit fields from the second record.
        m_details.tableViewSelectionDidChange(1);
        EXPECT_EQ(m_details._comport_edit, "ttyACM1");
        EXPECT_TRUE(m_details._cus_smsc_chk);
        EXPECT_EQ(m_details._cus_smsc_edit, "+447700900555");
        EXPECT_TRUE(m_details._text_mode_rd);

        // Each change reaches the selection before OK is pressed.
        m_details.PDU_Mode_Radio();
        EXPECT_EQ(m_selection.Get_Sel_Port_Details("/dev/ttyACM1", "SMSMode"), "PDU Mode");
        m_details.customSmscEdited("+44 7700 900 666");
        m_details.update_custom_smsc();
        EXPECT_EQ(m_selection.Get_Sel_Port_Details("/dev/ttyACM1", "CusSMSC"), "+447700900666");
        m_details.tableViewSelectionDidChange(0);
        m_details.Custom_SMSC_Pressed(true);
        m_details.customSmscEdited("+447700900777");
        m_details.Text_Mode_Radio(); // applies the custom number first
        EXPECT_EQ(m_selection.Get_Sel_Port_Details("/dev/ttyUSB0", "UseCusSMSC"), "Y");
        EXPECT_EQ(m_selection.Get_Sel_Port_Details("/dev/ttyUSB0", "CusSMSC"), "+447700900777");
        EXPECT_EQ(m_selection.Get_Sel_Port_Details("/dev/ttyUSB0", "SMSMode"), "Text Mode");
        EXPECT_EQ(m_selection.Get_Sel_Port_Details("/dev/ttyACM1", "SMSMode"), "PDU Mode");

        // The dialog reads the controller's data. Row 0, column 4 shows the custom number just
        // applied, and rows carry no tick box.
        SelectedDeviceDetailsDialog dialog(&m_details, nullptr);
        dialog.show();
        auto* table = dialog.findChild<QTableView*>();
        EXPECT_EQ(table->model()->rowCount(), 2);
        EXPECT_EQ(table->model()->index(1, 1).data().toString(), "MC7304");
        EXPECT_EQ(table->model()->index(0, 4).data().toString(), "+447700900777");
        EXPECT_FALSE(table->model()->flags(table->model()->index(0, 0)) & Qt::ItemIsUserCheckable);
        EXPECT_TRUE(dialog.findChild<QCheckBox*>()->isChecked());
        // The screenshot must be saved as a non-empty file.
        const QString path = TestSupport::saveScreenshot(&dialog, "selected-devices-window");
        EXPECT_GT(QFileInfo(path).size(), 0);

        m_details.OK_Button_Presses();
    });
    // Only the switch to text mode raised an alert, so the single alert is the text-mode notice.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(m_ui.alerts(), QStringList{"\n" + DeviceWindow::TextModeInfoText});
}

// The second phone's custom number is cleared while its flag stays "Y", so OK refuses with result
// 0 and an alert naming ttyACM1. Unticking the box on that row sets UseCusSMSC to "N", after which
// OK closes with 1.
TEST_F(SelectedDevicesTest, OkRefusesAServiceCentreThatCannotSend) {
    m_selection.Update_Column_Value_For_Main_array("/dev/ttyACM1", DeviceKey::CusSmsc, "");
    const int result = open([this] {
        m_details.OK_Button_Presses();
        EXPECT_EQ(m_details.resultCode(), 0);
        EXPECT_EQ(m_ui.alerts(),
                  QStringList{"\nttyACM1\r\n" + DeviceWindow::CustomSmscMissingText});
        // Switching the custom centre off again makes it acceptable.
        m_details.tableViewSelectionDidChange(1);
        m_details.Custom_SMSC_Pressed(false);
        m_details.OK_Button_Presses();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(m_selection.Get_Sel_Port_Details("/dev/ttyACM1", "UseCusSMSC"), "N");
}

} // namespace
