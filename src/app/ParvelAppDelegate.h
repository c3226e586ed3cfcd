#pragma once

#include "app/ComboChoice.h"
#include "app/DataFolder.h"
#include "app/DeviceSlots.h"
#include "common/SharedTypes.h"
#include "modem/DIDIDO.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The main window's controller: created once at start-up, it lives until the program ends. It
// owns the recipient list, the exclusion numbers in force, the option check boxes, the composer
// and the device choosers; the main window view only shows this state and forwards clicks.
class ParvelAppDelegate : public QObject {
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

    // The wait sheet over the main window.
    void Show_Create_Modeless();
    void Hide_Destroy_Modeless();
    bool isWaitShown() const { return m_waitShown; }

    // The state the view binds to; after changing it, call notifyChanged().
    RecipientList nsListDataObject;
    QStringList nsExclusionListDataObject;
    int prev_list_item = 0;
    QString prev_composer_msg;

    QString _numberEdit;
    bool numberEditEnabled = true;
    QString composerText;
    bool composerReadOnly = false;

    bool _Delayed_Delivry_Chk = false;
    bool _Exclusion_Chk = false;
    bool _Save_Sent_Item_Chk = false;
    bool _Save_Templates_Chk = false;
    bool _Skip_Duplicate_Chk = false;
    bool _Unicode_SMS_Chk = false;

    ComboChoice _delayed_msg_count_combo;
    ComboChoice _delayed_time_combo;
    ComboChoice _Msg_TypeComboBox;
    ComboChoice _cb_ports_ComboBox;
    ComboChoice _cb_ports_ComboBox_Sending;

    QString deviceTickerTitle;
    bool noDeviceTickerVisible = true;
    QString fillButtonTitle;

    void notifyChanged();

    // The main window's own modem engine, used to check devices before a run.
    DIDIDO mfc_sms_obj;
    // The engines of a sending run's devices.
    DeviceSlots& deviceSlots() { return m_deviceSlots; }
    void close_all_ports();

    static const QStringList DelayedCountItems;
    static const QStringList DelayedTimeItems;
    static const QString NoDeviceSelectedText;

signals:
    void changed();

private:
    DataFolder m_folder;
    bool m_waitShown = false;
    DeviceSlots m_deviceSlots;
};
