/*
 * Runs the main window's device commands. The connection button and the no-device ticker both lead
 * to Search_All_Modem: the information window, a reset of the old choice, the wizard, and then the
 * new selection written into the ticker title and the port chooser of the shared ParvelAppDelegate
 * state. Each change ends with Set_Attributed_String_for_dev_sel_ticker, which notifies the view.
 */
#include "app/DeviceConnectionCommands.h"

#include "app/ParvelAppDelegate.h"
#include "common/UiServices.h"
#include "devices/Automated_GSM_Sending.h"
#include "devices/Connection_Info.h"
#include "devices/DeviceSelection.h"
#include "devices/Phone_List_Wnd.h"
#include "devices/Selected_Device_Details_GSM.h"

// With three devices selected, the ticker reads "3 Mobile Device selected.".
const char* const DeviceConnectionCommands::SelectedCountFormat = "%1 Mobile Device selected.";

DeviceConnectionCommands::DeviceConnectionCommands(ParvelAppDelegate& app,
                                                   DeviceSelection& selection)
    : m_app(app)
    , m_selection(selection)
    , m_connectionInfo(std::make_unique<Connection_Info>())
    , m_connectionTest(std::make_unique<Automated_GSM_Sending>(selection))
    , m_wizard(std::make_unique<Phone_List_Wnd>(selection))
    , m_selectedDevices(std::make_unique<Selected_Device_Details_GSM>(selection)) {
    // The connection test is declared before both holders of this raw pointer, so it is built
    // before them and destroyed after them.
    m_wizard->setConnectionTest(m_connectionTest.get());
    m_selectedDevices->setConnectionTest(m_connectionTest.get());
}

// Defined here, where the owned controllers' types are complete, because std::unique_ptr needs
// complete types to delete them.
DeviceConnectionCommands::~DeviceConnectionCommands() = default;

void DeviceConnectionCommands::Mobil_Conn_Gif_Pressed() {
    Search_All_Modem();
}

void DeviceConnectionCommands::No_Device_Ticker_Click() {
    Search_All_Modem();
}

void DeviceConnectionCommands::Search_All_Modem() {
    // Only a result of 1 from the information window goes on; any other result keeps the previous
    // choice.
    if (UiServices::instance().runModal(m_connectionInfo.get()) != 1)
        return;
    // The old choice is wiped before the wizard runs, so a wizard that ends with no device leaves
    // showChoice the no-device case.
    m_selection.setCurrentDevice(QString(), QString());
    m_app._cb_ports_ComboBox.items.clear();
    m_app._cb_ports_ComboBox.selected = -1;
    m_app.deviceTickerTitle = ParvelAppDelegate::NoDeviceSelectedText;
    m_app.noDeviceTickerVisible = false;
    Set_Attributed_String_for_dev_sel_ticker();

    m_wizard->Open_Ph_List_Wnd();
    showChoice();
}

void DeviceConnectionCommands::showChoice() {
    const QString shortName = m_selection.currentDeviceShortName();
    if (shortName.isEmpty()) {
        m_app.deviceTickerTitle = ParvelAppDelegate::NoDeviceSelectedText;
        m_app.noDeviceTickerVisible = true;
        Set_Attributed_String_for_dev_sel_ticker();
        return;
    }
    m_app.noDeviceTickerVisible = false;
    const auto count = m_selection.selectedDevices().size();
    if (count < 2) {
        m_app.deviceTickerTitle = shortName;
    } else {
        m_app.deviceTickerTitle = QString::fromLatin1(SelectedCountFormat).arg(count);
        // With several devices, the all-devices entry is added to the selection and the chooser
        // starts on it; with one device it starts on entry 0.
        m_selection.appendAllDevice();
    }
    const QStringList entries = m_selection.selectedDevices();
    m_app._cb_ports_ComboBox.items = entries;
    m_app._cb_ports_ComboBox.selected =
        count < 2 ? 0 : static_cast<int>(entries.indexOf(DeviceSelection::AllDevice));
    Set_Attributed_String_for_dev_sel_ticker();
}

void DeviceConnectionCommands::Set_Attributed_String_for_dev_sel_ticker() {
    m_app.notifyChanged();
}

void DeviceConnectionCommands::Open_Sel_Dev_Details_Window() {
    // The ticker title doubles as the test for whether any device is selected.
    if (m_app.deviceTickerTitle == ParvelAppDelegate::NoDeviceSelectedText)
        return;
    m_selectedDevices->Open_Gsm_Ph_Det_List_Wnd();
}
