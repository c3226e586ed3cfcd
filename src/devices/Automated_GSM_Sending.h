#pragma once

#include "devices/ConnectionTestCases.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <bitset>
#include <memory>

class DeviceSelection;
class DeviceWindow;
struct ConnectionTestEngine;

// The automated connection test: for one listed device at a time it sends one test message
// per combination of SMS mode and service centre the device could use, to the user's own
// number, and shows each one's status. The user sees which messages arrive and applies that
// combination to the device in the window that opened the test (Use settings).
//
// States: Idle (the window opens, a test ends), Testing (Start accepted: start and clear hidden,
// stop, progress and status shown, the custom SMSC field, test number and device table
// disabled; Use settings and Close refuse), Stopping (Stop confirmed: the please-wait sheet
// until the case at hand is done). The test runs on a thread of its own with the window's own
// modem engine; the progress bar moves on a timer of the main thread.
class Automated_GSM_Sending final : public QObject {
    Q_OBJECT
public:
    // The controls whose enabled state a test decides.
    enum class Control { PortTable, CusSmsc, TestNumber, Count };
    enum class Focus { None, PortTable, CaseTable, CustomSmsc, TestNumber };

    static const QString CaseListEmptyText;
    static const QString SelectSettingsText;
    static const QString InProgressText;
    static const QString StopQuestion;
    static const QString ClearQuestionFormat;
    static const QString ApplyQuestionFormat;
    static const QString AppliedFormat;
    static const QString CloseQuestionFormat;
    static const QString MoreInfoText;
    static const QString StartTitleFormat;
    static const QString NotWorkingText;
    static const QString ConnectionErrorStatus;
    static const QString StoppedStatus;

    explicit Automated_GSM_Sending(DeviceSelection& selection, QObject* parent = nullptr);
    ~Automated_GSM_Sending() override;

    // Opens the window with one device row per record of passData ("COM_PORT", "PORT_DETAL",
    // "Model"); opener is the window whose devices get the settings the user applies. Returns
    // when the window closes.
    void Open_Automated_SMS_Wnd(DeviceWindow& opener, const QString& testNumber,
                                const QList<ConnectionTestRow>& passData);

    // --- State the view shows ------------------------------------------------------------------
    QList<ConnectionTestRow> nsPortListData; // device rows
    QList<ConnectionTestRow> nsCaseListData; // the highlighted device's cases
    qint64 Prev_Index = -1;                  // highlighted device row, -1 for none
    qint64 selectedCase = -1;                // highlighted case, -1 for none
    QString _comport_edit;
    QString _port_det_edit;
    QString _model_edit;
    QString _def_smsc_edit;
    QString _cus_smsc_edit;
    QString test_sms_num;
    QString m_info_str; // the highlighted device's details
    QString startTitle;
    QString _st_status;
    int progressValue = 0;
    // While a test runs the stop button, progress bar and status label replace start and clear.
    bool testControlsShown() const { return m_testControlsShown; }
    bool isEnabled(Control control) const;
    bool isRunning() const;
    bool isWaitShown() const { return m_waitShown; }
    Focus focusTarget() const { return m_focus; }
    int focusRequests() const { return m_focusRequests; } // grows with each focus request
    int resultCode() const { return m_result; }

    // --- Tables --------------------------------------------------------------------------------
    void tableViewSelectionDidChange(qint64 row); // the device table; -1 when nothing selected
    void caseSelectionDidChange(qint64 row);
    QString Get_Item_Text(qint64 row, const QString& key) const;
    QString Get_Item_Text_Case_List(qint64 row, const QString& key) const;
    void Set_Item_Text(qint64 row, const QString& key, const QString& value);
    void Set_Item_Text_Case_List(qint64 row, const QString& key, const QString& value);
    // The details text of the device on path in the selection's device list; "" when none.
    QString Get_Device_Details(const QString& path) const;

    // --- Commands ------------------------------------------------------------------------------
    void Start_Case_Button_Presses();
    void Stop_Button_Presses();
    void Clear_Status_Button_Presses();
    void Use_Settings_Button_Presses();
    void Close_Button_Presses();
    void More_Info_SMSC_Pressed();
    // Edits of the 20-character fields.
    void customSmscEdited(const QString& text);
    void testNumberEdited(const QString& text);

signals:
    void changed();
    void finished(int code);

private:
    friend class ConnectionTestThread; // the test's steps on the main thread

    void Create_Port_List(const QString& name, const QString& path, const QString& settingUse,
                          const QString& history, const QString& lastSmsc, const QString& model);
    bool checkDeviceRow();
    // The custom SMSC field as a valid number; "" after telling the user it is not.
    QString requiredCustomSmsc();
    qint64 rowOf(const QString& path) const;

    // Main-thread steps of a test.
    void beginTest();
    void showTestControls(bool shown);
    void startProgressTimer();
    void Timer_Curr_Prg_Send_Modeless();
    // Ends a test of the device on path: the cases not tried get unrunStatus (unless it is
    // empty), the device row keeps the statuses when recordHistory, the controls come back and
    // the running flag is cleared.
    void endTest(const QString& path, const QString& unrunStatus, bool recordHistory);

    void Show_Create_Modeless();
    void Hide_Destroy_Modeless();
    void requestFocus(Focus focus);
    void setEnabled(Control control, bool enabled);
    void notifyChanged();

    DeviceSelection& m_selection;
    QPointer<DeviceWindow> m_opener;
    std::shared_ptr<ConnectionTestEngine> m_engine;
    QTimer msend_modTimer;
    std::bitset<static_cast<size_t>(Control::Count)> m_disabled;
    bool m_testControlsShown = false;
    bool m_waitShown = false;
    Focus m_focus = Focus::None;
    int m_focusRequests = 0;
    int m_result = 0;
};
