/*
 * Checks that a sending run may start, asks the user what the run needs, then hands it to
 * SMS_Sending. Send_SMS_Btn guards against a second press, and Send_SMS_BY_Multi_Port runs its
 * checks in order, each ending the command with an alert or a No answer. GSM_Chk_Port_And_Send_Msg
 * rebuilds the sending chooser from scratch and fills it through checkDevice, which opens each
 * device away from the main thread and adds only the ones that answer. takeOptions then joins the
 * window's options with the list's duplicate and exclusion settings and the Unicode answer, and
 * the modal sending window opens with them.
 */
#include "sending/SendCommand.h"

#include "common/StringHelpers.h"
#include "common/Timing.h"
#include "common/UiServices.h"
#include "common/UiThread.h"
#include "devices/DeviceConversation.h"
#include "devices/DeviceSelection.h"
#include "pdu/GsmAlphabet.h"
#include "recipients/MessageComposer.h"
#include "recipients/RecipientListEditor.h"
#include "recipients/Recipients.h"
#include "sending/DeviceOpener.h"
#include "sending/RunJournal.h"
#include "sending/SMS_Sending.h"
#include "sending/SendCommandHost.h"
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
const QString ReplaceJournalQuestion = QStringLiteral(
    "\nA sending run was interrupted and its remaining messages have not been sent. This run "
    "takes the place of its journal: the interrupted run can then no longer be resumed.\n\n"
    "Are you sure you want to continue?");

} // namespace

SendCommand::SendCommand(SendCommandHost& window, Recipients& recipients,
                         DeviceSelection& selection, SMS_Sending& sending, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_recipients(recipients)
    , m_selection(selection)
    , m_sending(sending)
    , m_applyDialog(recipients.nsListDataObject) {}

// m_running stays set for the whole command, including the modal sending window, and is cleared on
// every return path because the flag is reset after the call.
void SendCommand::Send_SMS_Btn() {
    // The command keeps serving events while it waits for devices; a second press meanwhile
    // must not start a second command.
    if (m_running)
        return;
    m_running = true;
    Send_SMS_BY_Multi_Port();
    m_running = false;
}

// Each check that fails shows its alert and returns before any port is touched: device, port, a
// typed but unadded number, an empty list, delayed-delivery values.
void SendCommand::Send_SMS_BY_Multi_Port() {
    if (m_selection.currentDeviceName().isEmpty() || m_selection.selectedDevices().isEmpty()) {
        Show_Alert(NoDeviceAlert);
        return;
    }
    if (m_window.portChooser().selectedText().isEmpty()) {
        Show_Alert(NoPortAlert);
        return;
    }
    if (!Trim_Str(m_window.typedNumber()).isEmpty()) {
        Show_Alert(NumberNotAddedAlert);
        m_window.focusNumberField();
        return;
    }
    if (m_recipients.nsListDataObject.isEmpty()) {
        Show_Alert(EmptyListAlert);
        m_window.focusNumberField();
        return;
    }
    // The composer text is read once, so the blank check, the apply dialog and later steps all see
    // the same copy.
    const QString copy = m_recipients.composerText;
    MessageComposer::setComposerCopy(copy);
    const SendingOptions chosen = m_window.windowOptions();
    // Delayed delivery needs both a count and a time; text made only of spaces counts as empty.
    if (chosen.delayedDelivery && (Trim_Str(chosen.delayedCountText).isEmpty() ||
                                   Trim_Str(chosen.delayedTimeText).isEmpty())) {
        Show_Alert(NoDelayedValuesAlert);
        return;
    }
    if (RecipientListEditor::Blank_Msg_Chk(m_recipients.nsListDataObject, copy) &&
        !UiServices::instance().askYesNoDefaultNo(BlankQuestion))
        return;
    // prev_composer_msg is updated before the dialog runs, so pressing Send again with the same
    // text skips the dialog even when it was cancelled. Applied refreshes the list, Continue goes
    // on unchanged, and any other result ends the command.
    if (!copy.isEmpty() && copy != m_recipients.prev_composer_msg) {
        m_recipients.prev_composer_msg = copy;
        m_applyDialog.setMessage(copy);
        const int result = UiServices::instance().runModal(&m_applyDialog);
        if (result == Send_Msg_Info::Applied)
            m_recipients.notifyChanged();
        else if (result != Send_Msg_Info::Continue)
            return;
    }
    // Messages outside the GSM alphabet would arrive garbled as 7-bit text: ask before
    // anything is sent.
    m_unicodeWhereNeeded = false;
    // m_unicodeWhereNeeded is reset on each press and set only when the user agrees, so an earlier
    // answer never carries into a later run; takeOptions passes it on.
    if (!chosen.unicode) {
        const QString example = firstUnicodeCharacter();
        if (!example.isEmpty()) {
            if (!Ask_Yes_No(MessageComposer::unicodeQuestion(example))) {
                m_window.focusComposer();
                return;
            }
            m_unicodeWhereNeeded = true;
        }
    }
    // The journal of an interrupted run is the only record of what it sent.
    if (!m_sending.continuesJournal(m_recipients.nsListDataObject) &&
        RunJournal::read(m_sending.dataFolder()).valid &&
        !UiServices::instance().askYesNoDefaultNo(ReplaceJournalQuestion))
        return;
    m_window.Fill_Exclusion_Num_List();
    // A stop left over from an earlier run would otherwise end this run at once.
    m_sending.stopRequest = false;
    GSM_Chk_Port_And_Send_Msg();
}

// Returns what GsmAlphabet reports for the first message that has a character outside the
// alphabet, or an empty string when every message fits.
QString SendCommand::firstUnicodeCharacter() const {
    for (const RecipientEntry& entry : m_recipients.nsListDataObject) {
        if (const QString found = GsmAlphabet::firstUnicodeCharacter(entry.Message);
            !found.isEmpty())
            return found;
    }
    return QString();
}

// The description is built first, so a failure message names the device's model and port. The
// method returns true, and appends the entry to the sending chooser, only for a Ready result.
bool SendCommand::checkDevice(const QString& entry, QString& description) {
    description =
        DescriptionFormat.arg(m_selection.Get_Sel_Port_Details(entry, DeviceKey::Model),
                              m_selection.Get_Sel_Port_Details(entry, DeviceKey::ComPort));
    // A device that does not answer costs seconds of retries: talk to it off the main thread
    // so the window keeps painting its wait sheet.
    bool answered = false;
    UiThread::runAside([&] {
        int fd = -1;
        DIDIDO& engine = m_window.checkingEngine();
        const DeviceOpener::Result result = DeviceOpener::open(engine, entry, fd);
        answered = result == DeviceOpener::Result::Ready;
        // The checking port is closed straight after the check; the sending run opens each device
        // again on its own slot. A CannotOpen result adds the device's own reason; other failures
        // keep the plain description.
        if (answered)
            DeviceConversation::close(engine, fd);
        else if (result == DeviceOpener::Result::CannotOpen)
            // The device's own line says why it could not be opened, when that is known.
            description =
                DeviceConversation::withOpenProblem(description, engine, QStringLiteral("\n"));
    });
    if (answered)
        m_window.sendingPortChooser().items.append(entry);
    return answered;
}

void SendCommand::GSM_Chk_Port_And_Send_Msg() {
    // The chosen text is read before the chooser is reset, and ports are closed before they are
    // checked.
    const QString chosen = m_window.portChooser().selectedText();
    m_window.Show_Create_Modeless();
    ComboChoice& chooser = m_window.sendingPortChooser();
    // Emptied so that only devices that answered this time can be used by the run.
    chooser = ComboChoice();
    m_window.close_all_ports();

    const QStringList selected = m_selection.selectedDevices();
    // With one device chosen, only the selected entry equal to it is checked, and the loop stops
    // after it.
    if (chosen != DeviceSelection::AllDevice) {
        for (const QString& entry : selected) {
            if (entry == DeviceSelection::AllDevice || entry != chosen)
                continue;
            QString description;
            if (!checkDevice(entry, description)) {
                m_window.Hide_Destroy_Modeless();
                Show_Alert(description + DeviceFailedAlert);
                return;
            }
            break;
        }
        m_window.Hide_Destroy_Modeless();
    } else {
        QString failures;
        int failed = 0;
        // With all devices chosen, every entry except the AllDevice item is checked and the
        // failures are collected into one message.
        for (const QString& entry : selected) {
            if (entry == DeviceSelection::AllDevice)
                continue;
            QString description;
            if (!checkDevice(entry, description)) {
                failures += description + QLatin1Char('\n');
                ++failed;
            }
        }
        m_window.Hide_Destroy_Modeless();
        if (failed > 0) {
            // This counts the AllDevice item once in selected. For example, with four entries
            // including AllDevice, three failures give the all-failed alert; two failures ask
            // whether to go on with the rest, and No ends the command.
            if (failed == selected.size() - 1) {
                Show_Alert(failures + AllFailedAlert);
            } else if (!Ask_Yes_No(failures + SomeFailedQuestion)) {
                return;
            }
        }
    }

    // Fewer than two working devices get no AllDevice item. With two or more, AllDevice goes last
    // and is selected when it was chosen; otherwise the chosen device's index is used, falling
    // back to 0 when it is absent. For example, A and B become A, B, All, and choosing All selects
    // 2.
    if (chooser.items.size() < 2) {
        chooser.selected = 0;
    } else {
        chooser.items.append(DeviceSelection::AllDevice);
        chooser.selected = chosen == DeviceSelection::AllDevice
                               ? static_cast<int>(chooser.items.size()) - 1
                               : std::max(0, static_cast<int>(chooser.items.indexOf(chosen)));
    }
    m_window.notifyChanged();
    // The one-second wait runs aside, so the window keeps serving events before the sending window
    // opens.
    UiThread::runAside([] { Timing::sleepSeconds(1.0); });
    m_sending.Open_SMS_Sending_Dialog(m_recipients.nsListDataObject, takeOptions(), chooser);
}

// The exclusion list becomes a set, so repeated numbers collapse into one entry.
SendingOptions SendCommand::takeOptions() const {
    SendingOptions options = m_window.windowOptions();
    options.skipDuplicates = m_recipients._Skip_Duplicate_Chk;
    options.exclusion = m_recipients._Exclusion_Chk;
    options.excludedNumbers = QSet<QString>(m_recipients.nsExclusionListDataObject.begin(),
                                            m_recipients.nsExclusionListDataObject.end());
    options.currentDeviceName = m_selection.currentDeviceName();
    options.unicodeWhereNeeded = m_unicodeWhereNeeded;
    return options;
}
