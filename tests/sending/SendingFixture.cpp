/*
 * Sets up each sending test: a fresh application delegate on its own data folder, a scripted UI,
 * and virtual modems selected as the run's devices. The modal handler stands in for the sending
 * window: it runs the test's `m_duringRun` and then blocks until the run closes or shows an end
 * alert. Together with `joinThreads`, this makes `pressSend` and `openRun` return only after the
 * run has finished. `delivered` and `deliveredTexts` read what each modem's outbox recorded.
 */
#include "SendingFixture.h"

#include "sending/SendCommand.h"
#include "stores/ExclusionLists.h"
#include "support/TestSupport.h"

#include "SubmittedMessage.h"

namespace {

// The run ends with one of these alerts. Both forms of "stopped", with and without a full stop,
// count.
const QStringList EndAlerts = {"\nSMS Sending process is finished.",
                               "\nSMS Sending process is stopped",
                               "\nSMS Sending process is stopped."};

} // namespace

void SendingFixture::SetUp() {
    ModemFixture::SetUp();
    m_ui = std::make_unique<ScriptedUiServices>();
    m_app = std::make_unique<ParvelAppDelegate>(DataFolder(m_home.filePath("parvel")));
    ASSERT_TRUE(m_app->awakeFromNib());
    m_sending = &m_app->smsSending();
    m_ui->setModalHandler([this](QObject* controller) {
        // Other modal dialogs, such as confirmations, are answered at once with 0.
        if (controller != m_sending)
            return 0;
        bool closed = false;
        // The connection ends with this handler: a later run's close must not write to a flag
        // that is gone.
        QObject handlerScope;
        QObject::connect(m_sending, &SMS_Sending::closeRequested, &handlerScope,
                         [&closed] { closed = true; });
        if (m_duringRun)
            m_duringRun();
        TestSupport::waitUntil(
            [&] {
                const QStringList alerts = m_ui->alerts();
                // Waiting ends when the window asks to close or the last alert is an end message.
                // A run gets 120 seconds before the wait gives up.
                return closed || (!alerts.isEmpty() && EndAlerts.contains(alerts.last()));
            },
            std::chrono::seconds(120));
        return 0;
    });
}

void SendingFixture::TearDown() {
    // Worker threads are joined before the delegate is destroyed, because they use the delegate's
    // objects.
    if (m_sending)
        m_sending->joinThreads();
    m_app.reset();
    m_ui.reset();
    ModemFixture::TearDown();
}

void SendingFixture::selectModems(const QStringList& profileNames) {
    std::vector<ModemProfile> profiles;
    for (const QString& name : profileNames)
        profiles.push_back(profile(name));
    startModems(std::move(profiles));
    DeviceSelection& selection = m_app->deviceSelection();
    for (int i = 0; i < profileNames.size(); ++i) {
        const QString path = modemPath(i);
        // Each modem is accepted as an SMS-capable device in PDU mode, with its port path and the
        // last path part as its port name.
        selection.accept({{DeviceKey::PortDetail, path},
                          {DeviceKey::ComPort, path.section('/', -1)},
                          {DeviceKey::Model, QStringLiteral("Model-%1").arg(i)},
                          {DeviceKey::DefSmsc, "+447785016005"},
                          {DeviceKey::CusSmsc, ""},
                          {DeviceKey::UseCusSmsc, "N"},
                          {DeviceKey::SmsMode, "PDU Mode"},
                          {DeviceKey::SmsCapable, "Yes"}});
    }
    ComboChoice& chooser = m_app->_cb_ports_ComboBox;
    chooser.items = selection.selectedDevices();
    // With two or more devices the chooser also gets "All Device". Selecting the last item picks
    // that entry, or the only device when there is just one.
    if (chooser.items.size() >= 2) {
        selection.appendAllDevice();
        chooser.items.append(DeviceSelection::AllDevice);
    }
    chooser.selected = static_cast<int>(chooser.items.size()) - 1;
}

void SendingFixture::setList(int rows, const QString& message) {
    m_app->recipients().nsListDataObject.clear();
    for (int i = 0; i < rows; ++i)
        m_app->recipients().nsListDataObject.append(
            {QStringLiteral("+4477009%1").arg(i, 5, 10, QLatin1Char('0')), message});
    // The number index is rebuilt after the list is replaced, so duplicate and exclusion checks
    // see the new numbers.
    m_app->recipients().numberAdmission().rebuildIndex();
}

void SendingFixture::pressSend() {
    m_app->sendCommand().Send_SMS_Btn();
    m_sending->joinThreads();
}

void SendingFixture::openRun(const QStringList& chooserItems, const SendingOptions& options) {
    ComboChoice chooser;
    chooser.items = chooserItems;
    chooser.selected = static_cast<int>(chooserItems.size()) - 1;
    // A stop request left over from a previous run would otherwise end this run at once.
    m_sending->stopRequest = false;
    m_sending->Open_SMS_Sending_Dialog(m_app->recipients().nsListDataObject, options, chooser);
    m_sending->joinThreads();
}

int SendingFixture::rowsWithStatus(const QString& status) const {
    int count = 0;
    for (const SendingRow& row : m_sending->rows().rows())
        count += row.Status == status ? 1 : 0;
    return count;
}

QStringList SendingFixture::delivered(int modem) const {
    QStringList numbers;
    for (const SubmittedMessage& message : m_modems->messages(modem)) {
        // A single message or the first part of a long one has sequence 0 or 1. Later parts are
        // not counted again.
        if (message.sequence <= 1)
            numbers << message.number;
    }
    return numbers;
}

QStringList SendingFixture::deliveredTexts(int modem) const {
    // Parts of one long message share a reference; a phone shows them joined.
    QStringList texts;
    for (const SubmittedMessage& message : m_modems->messages(modem)) {
        if (message.sequence <= 1)
            texts << message.text;
        else
            texts.last() += message.text;
    }
    return texts;
}

void SendingFixture::applyExclusionList(const QStringList& numbers) {
    const ExclusionLists lists(m_app->dataFolder());
    const QString name = QStringLiteral("Opt-out");
    // The list is rewritten if it already exists and created otherwise. It is then marked as the
    // applied exclusion list.
    ASSERT_TRUE(lists.availableLists().contains(name) ? lists.writeNumbers(name, numbers)
                                                      : lists.createList(name, numbers));
    ASSERT_TRUE(lists.rewriteApplied({name}));
}
