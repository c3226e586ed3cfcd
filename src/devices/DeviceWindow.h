#pragma once

#include "common/SharedTypes.h"
#include "devices/TestMessage.h"
#include "devices/WindowEngine.h"

#include <QObject>
#include <bitset>
#include <memory>

class Automated_GSM_Sending;
class DeviceSelection;

// What the connection wizard and the selected-devices window have in common: a device list with
// one highlighted row, the service-centre (SMSC) and SMS-mode settings of the highlighted device,
// and the test message sent through the window's own modem engine on a thread of its own.
// Lives on the main thread; the test thread reaches it only through UiThread.
class DeviceWindow : public QObject {
    Q_OBJECT
public:
    // The controls whose enabled state the controller decides.
    enum class Control {
        Table,
        PortName,
        PortPath,
        DefSmsc,
        CusSmsc,
        CusSmscChk,
        SearchBtn,
        SelectBtn,
        CancelBtn,
        StopBtn,
        DetailsText,
        TestNumber,
        TestButton,
        PduRadio,
        TextRadio,
        Count
    };
    enum class Focus { None, Table, CustomSmsc, TestNumber };

    static const QString DeviceListEmptyText;
    static const QString SelectDeviceText;
    static const QString InvalidSmscText;
    static const QString DefaultSmscMissingText;
    static const QString CustomSmscMissingText;
    static const QString ModeMissingText;
    static const QString TextModeInfoText;
    static const QString TestNumberInvalidText;
    static const QString TestDefaultSmscMissingText;
    static const QString DeviceNotWorkingText;
    static const QString TestMessageText;
    static const QString PduMode;
    static const QString TextMode;

    DeviceWindow(DeviceSelection& selection, QObject* parent);
    ~DeviceWindow() override;

    // "State" of a ticked record.
    static bool isTicked(const DeviceRecord& record);
    // A number the device windows accept (service centre, test number): a phone number whose
    // only "+" is its first character.
    static bool isDialableNumber(const QString& number);
    // A service-centre number as typed, cleaned of spaces and hyphens; "" when it is not valid.
    static QString validSmscNumber(const QString& text);
    // The service centre a send passes: the custom one when in use, else "" (the device's own).
    static QString serviceCentreOf(const DeviceRecord& record);
    // Why the device's service-centre settings cannot send: the missing default or custom
    // number's text, or "" when they can.
    static QString smscRefusal(const DeviceRecord& record);

    // --- State the views show ------------------------------------------------------------------
    QList<DeviceRecord> nsPortListData;
    qint64 Prev_Index = -1;    // the highlighted row, -1 for none
    int PDU_TEXT_MODE_SEL = 0; // the mode the radios show: 0 none, 1 PDU, 2 text
    QString _comport_edit;
    QString _port_det_edit; // every settings change is stored for the device shown here
    QString _def_smsc_edit;
    QString _cus_smsc_edit;
    bool _cus_smsc_chk = false;
    bool _pdu_mode_rd = false;
    bool _text_mode_rd = false;
    QString test_sms_num;

    // The please-wait sheet also keeps the custom SMSC and test-number fields disabled.
    bool isEnabled(Control control) const;
    bool isWaitShown() const { return m_waitShown; }
    Focus focusTarget() const { return m_focus; }
    int focusRequests() const { return m_focusRequests; } // grows with each focus request
    int resultCode() const { return m_result; }
    bool isTestRunning() const { return m_engine->testRunning.load(); }

    // --- List ----------------------------------------------------------------------------------
    // The value under key at row; "" when there is no such row.
    QString Get_Item_Text(qint64 row, const QString& key) const;
    // Changes one key of the device whose "PORT_DETAL" is path.
    virtual void Update_Column_Value(const QString& path, const QString& key,
                                     const QString& value) = 0;
    void Update_Column_Value_For_Main_array(const QString& path, const QString& key,
                                            const QString& value);
    // The table's selection changed to row (-1: nothing selected).
    virtual void tableViewSelectionDidChange(qint64 row) = 0;

    // --- Settings of the highlighted device ----------------------------------------------------
    // The SMSC number rule: true when the custom SMSC box is off or its number is valid (then
    // stored for the device); otherwise tells the user and returns false.
    bool Update_Custom_Smsc_Func_Call();
    void update_custom_smsc(); // the custom SMSC field's action
    void Update_custom_smsc_val_in_list(const QString& number);
    void Custom_SMSC_Pressed(bool on);
    void PDU_Mode_Radio();
    void Text_Mode_Radio();
    // Edits of the 20-character fields.
    void customSmscEdited(const QString& text);
    void testNumberEdited(const QString& text);

    // --- Test message --------------------------------------------------------------------------
    void Send_Test_SMS_Pressed();
    // The same checks and send with other content: the command line sends its message this way.
    // Content that needs Unicode while its unicode is off is asked about first.
    void sendMessagePressed(TestMessage::Content content);

    // --- Automated connection test -------------------------------------------------------------
    // The window's automated-test button: opens the test for the window's devices.
    virtual void Automate_Button_Presses() = 0;
    void setConnectionTest(Automated_GSM_Sending* test) { m_connectionTest = test; }
    // Settings the automated test found for the device of path: the device is highlighted and
    // gets the SMS mode and the service centre (number when useCustom, else its own).
    void applyTestedSettings(const QString& path, bool pdu, bool useCustom, const QString& number);
    void Set_SMSC_Use_Status(const QString& path, bool use, const QString& number);

    void Show_Create_Modeless();
    void Hide_Destroy_Modeless();
    void requestFocus(Focus focus);

signals:
    void changed();
    // The window's modal run ends with code (1 chosen, 0 left).
    void finished(int code);
    // A test message's thread ended: status is the send's verdict, "" when nothing was sent
    // (the reason was alerted).
    void testMessageEnded(const QString& status);

protected:
    bool hasHighlightedRow() const;
    // Steps shared by the highlight handlers: re-highlights the previous row when nothing is
    // selected; false when there is nothing more to do.
    bool takeHighlightedRow(qint64 row);
    // Both SMSC fields emptied, the default one enabled, the custom one disabled and unticked.
    void resetSmscControls();
    // The default SMSC field, the custom SMSC controls and the mode radios as record says.
    void fillSettingsFrom(const DeviceRecord& record);
    // The custom SMSC field cleaned and checked: the number to store, "" when it is not valid.
    QString validCustomSmsc() const;
    void setEnabled(Control control, bool enabled);
    void end(int code);
    void notifyChanged();
    DIDIDO& engine() { return m_engine->mfc_sms_obj; }
    // Opens the automated test with one device row per device of the list.
    void openConnectionTest();

    // What differs between the windows' test messages.
    virtual QString openFailureText() const = 0;
    virtual QString smsCapableOf(const DeviceRecord& record) const = 0;

    DeviceSelection& m_selection;
    std::shared_ptr<WindowEngine> m_engine;
    Automated_GSM_Sending* m_connectionTest = nullptr;
    int m_result = 0;

private:
    bool storeCustomSmsc();
    // Stores a setting the automated test applied, in the window's list and in the selection.
    void storeTestedSetting(const QString& path, const QString& key, const QString& value);

    std::bitset<static_cast<size_t>(Control::Count)> m_disabled;
    bool m_waitShown = false;
    Focus m_focus = Focus::None;
    int m_focusRequests = 0;
};
