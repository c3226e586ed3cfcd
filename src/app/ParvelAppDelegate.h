#pragma once

#include "app/DeviceConnectionCommands.h"
#include "common/ComboChoice.h"
#include "common/SharedTypes.h"
#include "devices/DeviceSelection.h"
#include "modem/DIDIDO.h"
#include "modem/DeviceSlots.h"
#include "recipients/NumberFileLoader.h"
#include "recipients/RecipientListEditor.h"
#include "recipients/Recipients.h"
#include "sending/SendCommandHost.h"
#include "stores/DataFolder.h"

#include <QObject>
#include <QString>
#include <QStringList>

class Exclusion_Wizard;
class SMS_Sending;
class SendCommand;
class ContactListExport;
class Excel_Dynamic_Msg;
class Manually_Add_Num;
class Import_Excel;
class RecipientListEditor;
class Sent_Items;
class Templates;

// The main window's controller: created once at start-up, it lives until the program ends. It
// owns the recipient list with the composer (Recipients), the option check boxes and the device
// choosers, and wires the other windows' controllers to what they need; the main window view
// only shows this state and forwards clicks.
class ParvelAppDelegate : public QObject, public SendCommandHost {
    Q_OBJECT
public:
    explicit ParvelAppDelegate(const DataFolder& folder, QObject* parent = nullptr);
    ~ParvelAppDelegate() override;

    // The shared instance other windows reach; set by whoever owns the application's instance.
    static ParvelAppDelegate* defaultInstance();
    static void setDefaultInstance(ParvelAppDelegate* instance);

    // Start-up of the main window. False (after telling the user) when the data folder cannot
    // be created; the program must then end.
    bool awakeFromNib();

    const DataFolder& dataFolder() const { return m_folder; }

    // Leaving: true when the user confirms.
    bool Exit_App();
    void Help_Btn();
    void Delayed_Delivery_Chk(bool on);
    // "Pause between messages on each device", kept between starts.
    void setPauseBetweenMessages(int seconds);

    // The wait sheet over the main window.
    void Show_Create_Modeless() override;
    void Hide_Destroy_Modeless() override;
    bool isWaitShown() const { return m_waitShown; }

    // Recipient numbers: typing, adding in bulk, loading from files.
    void Add_Number(); // the Add button
    void Add_number_To_List();
    // True (after telling the user) when the number field still holds a number; the bulk
    // addition that asked must stop.
    bool Add_Number_In_List_First();
    void Manually_Add_Btn();
    // A text, CSV or RTF file loads on a worker thread; an xlsx workbook goes through the column
    // import window.
    void Load_Number();
    // The spreadsheet wizard: numbers with their own messages, or personalised messages.
    void Excel_Msg_Load_Btn();
    Excel_Dynamic_Msg& excelDynamicMsg() { return *m_excelDynamicMsg; }
    // Loads the numbers of a text, CSV or RTF file on a worker thread; the table fills as it goes.
    // replaceList: the list is emptied when the file's first number goes in.
    void Load_NUM_Thread(const QString& path, bool replaceList = false);
    bool isLoadingNumbers() const { return m_loadingNumbers; }
    // The number field: cut to 20 characters while typed; Return adds the number.
    void controlTextDidChange(const QString& text);
    void controlTextDidEndEditing();

    // The recipient list, its admission and the composer; handed to every window that reads or
    // fills the list. The operations below forward to it.
    Recipients& recipients() { return m_recipients; }
    QString Num_Able_To_insert(const QString& raw);
    bool Check_Duplicate_Number(const QString& number);
    bool Check_Exclusion_Number(const QString& number);

    // The exclusion lists: the check box, the numbers in force and the wizard.
    void Exclusion_Chk(bool on);
    // With the box ticked, the numbers of every applied list become the numbers in force.
    void Fill_Exclusion_Num_List() override;
    void Create_Exclusion_List(const QString& number);
    void View_ExclusionWizrd_Btn();
    Exclusion_Wizard& exclusionWizard() { return *m_exclusionWizard; }
    void Create_Num_Msg_List(const QString& number, const QString& message_val);
    void Update_List_Count();

    // The composer: the length cap and the counter, on every change and on the Unicode box.
    void textDidChange(const QString& text);
    void Unicode_Chk(bool on);
    // Beside the character counter: how many SMS the composer's text takes, and its alphabet.
    QString smsCountLabel() const;
    void selectMessageType(int index);

    // Applying messages, editing and removing entries, the blank-message test, and the table's
    // selection.
    RecipientListEditor& listEditor() { return *m_listEditor; }
    // The column import window, shared by every window that imports from a workbook.
    Import_Excel& importExcel() { return *m_importExcel; }
    void focusNumberField() override;
    void focusComposer() override;
    // Empties the number field, the composer and the list, and sets every option back.
    void Reset_Btn();
    // Exports the recipient list as a text file or a spreadsheet.
    void Export_Btn();
    ContactListExport& contactListExport() { return *m_listExport; }

    // The state the view binds to; after changing it, call notifyChanged().
    QString _numberEdit;
    bool numberEditEnabled = true;
    bool composerReadOnly = false;

    bool _Delayed_Delivry_Chk = false;
    bool _Save_Sent_Item_Chk = false;
    bool _Save_Templates_Chk = false;
    bool _Unicode_SMS_Chk = false;
    // Seconds each device waits after a message; read from the settings at start-up.
    int pauseBetweenMessages = 2;

    ComboChoice _delayed_msg_count_combo;
    ComboChoice _delayed_time_combo;
    ComboChoice _Msg_TypeComboBox;
    ComboChoice _cb_ports_ComboBox;
    ComboChoice _cb_ports_ComboBox_Sending;

    QString deviceTickerTitle;
    bool noDeviceTickerVisible = true;
    QString fillButtonTitle;

    bool sendButtonEnabled = true;
    int numberLoadProgress = -1;      // percent of the file loaded, -1 when no load runs
    int numberFieldFocusRequests = 0; // grows each time the number field should take the focus

    void notifyChanged() override;

    // The main window's own modem engine, used to check devices before a run.
    DIDIDO mfc_sms_obj;
    // The engines of a sending run's devices.
    DeviceSlots& deviceSlots() { return m_deviceSlots; }
    void close_all_ports() override;

    // What the Send command reads of this window.
    const ComboChoice& portChooser() const override { return _cb_ports_ComboBox; }
    ComboChoice& sendingPortChooser() override { return _cb_ports_ComboBox_Sending; }
    QString typedNumber() const override { return _numberEdit; }
    DIDIDO& checkingEngine() override { return mfc_sms_obj; }
    SendingOptions windowOptions() const override;

    // The devices chosen for sending, read by every sending run.
    DeviceSelection& deviceSelection() { return m_deviceSelection; }
    // Connecting devices: the connection button, the tickers and the device windows.
    DeviceConnectionCommands& deviceConnection() { return m_deviceConnection; }
    SMS_Sending& smsSending() { return *m_smsSending; }
    // The store windows, reaching the recipient list and the composer through Recipients.
    Sent_Items& sentItems() { return *m_sentItems; }
    Templates& templates() { return *m_templates; }
    void Sent_Item_Btn();
    void View_Templates_Btn();
    SendCommand& sendCommand() { return *m_sendCommand; }

    static const QStringList DelayedCountItems;
    static const QStringList DelayedTimeItems;
    static const QString NoDeviceSelectedText;
    static const QString ResetQuestion;
    // "Standard", selected at start and by Reset; "Notification" sends a flash message.
    static constexpr int StandardMessageTypeIndex = 1;

signals:
    void changed();

private:
    // A typed number goes in first, then the replace-or-append question.
    RecipientListEditor::BulkAddition prepareBulkAddition();
    void appendLoadedNumbers(const QStringList& numbers, const QString& message, int percent);
    void finishNumberLoad(NumberFileLoader::Outcome outcome);

    DataFolder m_folder;
    bool m_waitShown = false;
    Recipients m_recipients;
    Manually_Add_Num* m_manuallyAddNum;
    Import_Excel* m_importExcel;
    Excel_Dynamic_Msg* m_excelDynamicMsg;
    RecipientListEditor* m_listEditor;
    ContactListExport* m_listExport;
    bool m_loadingNumbers = false;
    DeviceSlots m_deviceSlots;
    DeviceSelection m_deviceSelection;
    DeviceConnectionCommands m_deviceConnection{*this, m_deviceSelection};
    Exclusion_Wizard* m_exclusionWizard;
    SMS_Sending* m_smsSending;
    SendCommand* m_sendCommand;
    Sent_Items* m_sentItems;
    Templates* m_templates;
};
