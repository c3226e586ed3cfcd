#pragma once

#include <memory>

class Automated_GSM_Sending;
class Connection_Info;
class DeviceSelection;
class ParvelAppDelegate;
class Phone_List_Wnd;
class Selected_Device_Details_GSM;

// The main window's device commands: connecting devices through the connection wizard, showing
// the choice in the device tickers and the port chooser, and opening the selected-devices
// window from the device ticker. Owns the device windows' controllers, among them the automated
// connection test that the wizard and the selected-devices window both open.
class DeviceConnectionCommands {
public:
    static const char* const SelectedCountFormat;

    DeviceConnectionCommands(ParvelAppDelegate& app, DeviceSelection& selection);
    ~DeviceConnectionCommands();
    DeviceConnectionCommands(const DeviceConnectionCommands&) = delete;
    DeviceConnectionCommands& operator=(const DeviceConnectionCommands&) = delete;

    // The whole connect-devices command: information window, wizard, then the choice shown.
    void Search_All_Modem();
    void Mobil_Conn_Gif_Pressed(); // the connection button
    void No_Device_Ticker_Click();
    // A click on the device ticker: the selected-devices window, when devices are selected.
    void Open_Sel_Dev_Details_Window();
    // The main window shows the ticker's new title in the ticker style.
    void Set_Attributed_String_for_dev_sel_ticker();

    Connection_Info& connectionInfo() { return *m_connectionInfo; }
    Phone_List_Wnd& wizard() { return *m_wizard; }
    Selected_Device_Details_GSM& selectedDevicesWindow() { return *m_selectedDevices; }
    Automated_GSM_Sending& connectionTest() { return *m_connectionTest; }

private:
    void showChoice();

    ParvelAppDelegate& m_app;
    DeviceSelection& m_selection;
    std::unique_ptr<Connection_Info> m_connectionInfo;
    std::unique_ptr<Automated_GSM_Sending> m_connectionTest;
    std::unique_ptr<Phone_List_Wnd> m_wizard;
    std::unique_ptr<Selected_Device_Details_GSM> m_selectedDevices;
};
