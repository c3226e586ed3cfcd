#include "sending/SendCommand.h"

#include "app/ParvelAppDelegate.h"
#include "common/StringHelpers.h"
#include "common/Timing.h"
#include "common/UiServices.h"
#include "common/UiThread.h"
#include "devices/DeviceConversation.h"
#include "devices/DeviceSelection.h"
#include "recipients/MessageComposer.h"
#include "recipients/RecipientListEditor.h"
#include "sending/DeviceOpener.h"
#include "sending/SMS_Sending.h"
#include "sending/SendingOptions.h"

namespace {

const QString NoDeviceAlert =
    QStringLiteral("Either Mobile is not connected properly or No Mobile Device is selected.\n\n"
                   "Please use Mobiles Connection Wizard for finding device or establishing "
                   "connection.");
const QString NoPortAlert = QStringLiteral("Please select a device for sms sending.");
const QString NumberNotAddedAlert = QStringLiteral("Please insert entered number to the list.");
const QString EmptyListAlert = QStringLiteral("Phone numbers-Messages list is empty.");
const QString NoDelayedValuesAlert =
    QStringLiteral("No values have been selected in 'Delayed Delivery Options'.");
const QString BlankQuestion = QStringLiteral(
    "\nYou have composed no text message yet for any of the contacts in the entire list. This "
    "action will send blank message to all the contacts in list.\n\nAre you sure you want to "
    "continue?");
const QString DeviceFailedAlert =
    QStringLiteral("\nDevice is not connected properly or Device is not functioning.\n\nPlease use "
                   "Mobiles Connection Wizard for finding device or establishing connection.");
const QString AllFailedAlert =
    QStringLiteral("\n All Device not connected properly or Device is not functioning.\n\nPlease "
                   "use Mobiles Connection Wizard for finding device or establishing connection.");
const QString SomeFailedQuestion = QStringLiteral(
    "\nDevice not connected properly or Device is not functioning.\n\nPlease use Mobiles "
    "Connection Wizard for finding device or establishing connection.\n\nOR\n\nDo you want to "
    "continue sending process with other connected device?");
const QString DescriptionFormat = QStringLiteral("%1 Device connected on %2 ");
const QString NotificationType = QStringLiteral("Notification");

} // namespace

SendCommand::SendCommand(ParvelAppDelegate& app, DeviceSelection& selection, SMS_Sending& sending,
                         QObject* parent)
    : QObject(parent)
    , m_app(app)
    , m_selection(selection)
    , m_sending(sending)
    , m_applyDialog(app.nsListDataObject) {}

void SendCommand::Send_SMS_Btn() {
    // The command keeps serving events while it waits for devices; a second press meanwhile
    // must not start a second command.
    if (m_running)
        return;
    m_running = true;
    Send_SMS_BY_Multi_Port();
    m_running = false;
}

void SendCommand::Send_SMS_BY_Multi_Port() {
    if (m_selection.currentDeviceName().isEmpty() || m_selection.selectedDevices().isEmpty()) {
        Show_Alert(NoDeviceAlert);
        return;
    }
    if (m_app._cb_ports_ComboBox.selectedText().isEmpty()) {
        Show_Alert(NoPortAlert);
        return;
    }
    if (!Trim_Str(m_app._numberEdit).isEmpty()) {
        Show_Alert(NumberNotAddedAlert);
        ++m_app.numberFieldFocusRequests;
        m_app.notifyChanged();
        return;
    }
    if (m_app.nsListDataObject.isEmpty()) {
        Show_Alert(EmptyListAlert);
        ++m_app.numberFieldFocusRequests;
        m_app.notifyChanged();
        return;
    }
    const QString copy = m_app.composerText;
    MessageComposer::setComposerCopy(copy);
    if (m_app._Delayed_Delivry_Chk &&
        (Trim_Str(m_app._delayed_msg_count_combo.selectedText()).isEmpty() ||
         Trim_Str(m_app._delayed_time_combo.selectedText()).isEmpty())) {
        Show_Alert(NoDelayedValuesAlert);
        return;
    }
    if (m_app.listEditor().Blank_Msg_Chk() && !Ask_Yes_No(BlankQuestion))
        return;
    if (!copy.isEmpty() && copy != m_app.prev_composer_msg) {
        m_app.prev_composer_msg = copy;
        m_applyDialog.setMessage(copy);
        const int result = UiServices::instance().runModal(&m_applyDialog);
        if (result == Send_Msg_Info::Applied)
            m_app.notifyChanged();
        else if (result != Send_Msg_Info::Continue)
            return;
    }
    m_sending.stopRequest = false;
    GSM_Chk_Port_And_Send_Msg();
}

bool SendCommand::checkDevice(const QString& entry, QString& description) {
    description =
        DescriptionFormat.arg(m_selection.Get_Sel_Port_Details(entry, DeviceKey::Model),
                              m_selection.Get_Sel_Port_Details(entry, DeviceKey::ComPort));
    // A device that does not answer costs seconds of retries: talk to it off the main thread
    // so the window keeps painting its wait sheet.
    bool answered = false;
    UiThread::runAside([&] {
        int fd = -1;
        answered = DeviceOpener::open(m_app.mfc_sms_obj, entry, fd) == DeviceOpener::Result::Ready;
        if (answered)
            DeviceConversation::close(m_app.mfc_sms_obj, fd);
    });
    if (answered)
        m_app._cb_ports_ComboBox_Sending.items.append(entry);
    return answered;
}

void SendCommand::GSM_Chk_Port_And_Send_Msg() {
    const QString chosen = m_app._cb_ports_ComboBox.selectedText();
    m_app.Show_Create_Modeless();
    ComboChoice& chooser = m_app._cb_ports_ComboBox_Sending;
    chooser = ComboChoice();
    m_app.close_all_ports();

    const QStringList selected = m_selection.selectedDevices();
    if (chosen != DeviceSelection::AllDevice) {
        for (const QString& entry : selected) {
            if (entry == DeviceSelection::AllDevice || entry != chosen)
                continue;
            QString description;
            if (!checkDevice(entry, description)) {
                m_app.Hide_Destroy_Modeless();
                Show_Alert(description + DeviceFailedAlert);
                return;
            }
            break;
        }
        m_app.Hide_Destroy_Modeless();
    } else {
        QString failures;
        int failed = 0;
        for (const QString& entry : selected) {
            if (entry == DeviceSelection::AllDevice)
                continue;
            QString description;
            if (!checkDevice(entry, description)) {
                failures += description + QLatin1Char('\n');
                ++failed;
            }
        }
        m_app.Hide_Destroy_Modeless();
        if (failed > 0) {
            if (failed == selected.size() - 1) {
                Show_Alert(failures + AllFailedAlert);
            } else if (!Ask_Yes_No(failures + SomeFailedQuestion)) {
                return;
            }
        }
    }

    if (chooser.items.size() < 2) {
        chooser.selected = 0;
    } else {
        chooser.items.append(DeviceSelection::AllDevice);
        chooser.selected = chosen == DeviceSelection::AllDevice
                               ? static_cast<int>(chooser.items.size()) - 1
                               : std::max(0, static_cast<int>(chooser.items.indexOf(chosen)));
    }
    m_app.notifyChanged();
    UiThread::runAside([] { Timing::sleepSeconds(1.0); });
    m_sending.Open_SMS_Sending_Dialog(m_app.nsListDataObject, takeOptions(), chooser);
}

SendingOptions SendCommand::takeOptions() const {
    SendingOptions options;
    options.skipDuplicates = m_app._Skip_Duplicate_Chk;
    options.exclusion = m_app._Exclusion_Chk;
    options.excludedNumbers = QSet<QString>(m_app.nsExclusionListDataObject.begin(),
                                            m_app.nsExclusionListDataObject.end());
    options.saveSentItems = m_app._Save_Sent_Item_Chk;
    options.saveTemplates = m_app._Save_Templates_Chk;
    options.unicode = m_app._Unicode_SMS_Chk;
    options.flash = m_app._Msg_TypeComboBox.selectedText() == NotificationType;
    options.delayedDelivery = m_app._Delayed_Delivry_Chk;
    options.delayedCountText = m_app._delayed_msg_count_combo.selectedText();
    options.delayedTimeText = m_app._delayed_time_combo.selectedText();
    options.currentDeviceName = m_selection.currentDeviceName();
    return options;
}
