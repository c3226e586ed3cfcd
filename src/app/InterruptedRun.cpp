/*
 * Deals with a sending run's journal left in the data folder. The constructor reads the journal
 * once, and every later decision uses that snapshot. On Yes, offer calls prepare to load the rows
 * still to send and the run's saved options into the main window. It then runs the device
 * connection and, when devices were chosen, the Send command. The run that follows continues
 * writing the same journal.
 */
#include "app/InterruptedRun.h"

#include "app/ParvelAppDelegate.h"
#include "common/StringHelpers.h"
#include "common/UiServices.h"
#include "sending/RunJournal.h"
#include "sending/SMS_Sending.h"
#include "sending/SendCommand.h"

namespace {

const QString NotificationType = QStringLiteral("Notification");
const QStringList OfferButtons = {QStringLiteral("Yes"), QStringLiteral("No"),
                                  QStringLiteral("Discard")};

} // namespace

const QString InterruptedRun::UnknownQuestionFormat = QStringLiteral(
    "%1 of these messages went to the phone but no answer came before the interruption (\"%2\"); "
    "they may have been delivered. Send them again as well?");

InterruptedRun::InterruptedRun(ParvelAppDelegate& app)
    : m_app(app)
    , m_contents(RunJournal::read(app.dataFolder())) {}

bool InterruptedRun::prepare(bool includeUnknown) {
    // The rows are worked out before the checks, but nothing is changed unless the journal is
    // valid and some row remains, so false leaves the window as it was.
    const QList<int> rows = m_contents.rowsToSend(includeUnknown);
    if (!m_contents.valid || rows.isEmpty())
        return false;
    const SendingOptions& options = m_contents.options;
    Recipients& recipients = m_app.recipients();
    recipients.nsListDataObject = m_contents.recipients(rows);
    // The list was replaced wholesale, so the admission index is rebuilt to match the new entries.
    recipients.numberAdmission().rebuildIndex();
    recipients._Skip_Duplicate_Chk = options.skipDuplicates;
    // Numbers excluded since the run began are left out now as well.
    m_app.Exclusion_Chk(options.exclusion);
    m_app._Save_Sent_Item_Chk = options.saveSentItems;
    m_app._Save_Templates_Chk = options.saveTemplates;
    m_app.Unicode_Chk(options.unicode);
    // A flash run selects wherever "Notification" sits in the message-type chooser; any other run
    // selects Standard.
    m_app.selectMessageType(options.flash
                                ? int(m_app._Msg_TypeComboBox.items.indexOf(NotificationType))
                                : ParvelAppDelegate::StandardMessageTypeIndex);
    m_app.Delayed_Delivery_Chk(options.delayedDelivery);
    // Ticking the box first sets the default choices, and the run's saved texts then replace them.
    // A text that is not among a chooser's items gives -1, so nothing is selected.
    if (options.delayedDelivery) {
        m_app._delayed_msg_count_combo.selected =
            int(m_app._delayed_msg_count_combo.items.indexOf(options.delayedCountText));
        m_app._delayed_time_combo.selected =
            int(m_app._delayed_time_combo.items.indexOf(options.delayedTimeText));
    }
    m_app.smsSending().continueJournal(recipients.nsListDataObject, rows, m_contents.wholeLength);
    recipients.notifyChanged();
    m_app.notifyChanged();
    return true;
}

InterruptedRun::Choice InterruptedRun::offer() {
    if (!m_contents.valid)
        return Choice::Keep;
    const bool unknown = !m_contents.unknownRows().isEmpty();
    // Without both checks, a journal that holds only unknown rows would be discarded before the
    // user could decide on them.
    if (m_contents.rowsToSend(false).isEmpty() && !unknown) {
        // Every row has its outcome: the run was over but for removing its journal.
        RunJournal::discard(m_app.dataFolder());
        return Choice::Discard;
    }
    const int answer = UiServices::instance().askChoice(m_contents.resumeQuestion(), OfferButtons);
    // The answer is an index into OfferButtons: 0 is Yes, 1 is No and 2 is Discard. A failed
    // delete is logged but still reports Discard.
    if (answer == 2) {
        if (!RunJournal::discard(m_app.dataFolder()))
            Log_Exception(QStringLiteral("run journal: cannot delete ") +
                          RunJournal::path(m_app.dataFolder()));
        return Choice::Discard;
    }
    // No, or any answer other than 0 and 2, keeps the journal for a later start.
    if (answer != 0)
        return Choice::Keep;
    const bool includeUnknown =
        unknown && UiServices::instance().askYesNoDefaultNo(
                       UnknownQuestionFormat.arg(m_contents.unknownRows().size())
                           .arg(JournalContents::UnknownStatus));
    if (!prepare(includeUnknown)) {
        Show_Alert(QStringLiteral("No message of the interrupted run is left to send."));
        return Choice::Keep;
    }
    // The devices are chosen again after each start; then the run goes on as Send starts it.
    m_app.deviceConnection().Search_All_Modem();
    // Resume is returned even when the wizard ends with no device; the list and options are then
    // prepared, but no send starts.
    if (!m_app.deviceSelection().selectedDevices().isEmpty())
        m_app.sendCommand().Send_SMS_Btn();
    return Choice::Resume;
}
