/*
 * Implements the shared fixture for the device-window tests. SetUp points XDG_RUNTIME_DIR at a
 * temporary folder and limits the wizard's scans to virtual ports. startPhones runs simulated
 * modems and registers each one under a GSM-n name, and other helpers list records in the wizard
 * or filter the scripted UI's events. TearDown waits for any scan or test message to end, restores
 * the variable and then stops everything through ModemFixture. m_modems is replaced on every
 * startPhones call, which destroys the previous set of phones.
 */
#include "DeviceWindowsFixture.h"

#include "modem/VirtualPorts.h"

#include "support/TestSupport.h"

void DeviceWindowsFixture::SetUp() {
    ModemFixture::SetUp();
    // The temporary folder must exist before XDG_RUNTIME_DIR is pointed at it.
    ASSERT_TRUE(m_runtime.isValid());
    // qgetenv gives a null array when the variable is unset. TearDown uses that to tell "unset"
    // apart from "set to empty".
    m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
    // This machine's own serial ports stay out of the tests' scans.
    m_wizard.setPortSources(PortEnumerator::Sources::VirtualOnly);
}

void DeviceWindowsFixture::TearDown() {
    // A scan or a test message left running finishes before its phones go away.
    EXPECT_TRUE(TestSupport::waitUntil(
        [this] { return !m_wizard.isScanRunning() && !m_wizard.isTestRunning(); },
        std::chrono::seconds(60)));
    // A null saved value means the variable was absent, so it is removed rather than set to an
    // empty string.
    if (m_savedRuntime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
    ModemFixture::TearDown();
}

QStringList DeviceWindowsFixture::startPhones(std::vector<ModemProfile> profiles,
                                              std::chrono::milliseconds latency) {
    // chooseReadScale sees the profiles before they are moved into the simulator.
    chooseReadScale(profiles);
    m_modems = std::make_unique<ModemSimulator>(std::move(profiles), latency);
    QString error;
    EXPECT_TRUE(m_modems->start(error)) << error.toStdString();
    QStringList ports;
    for (int i = 0; i < m_modems->count(); ++i) {
        const QString name = QStringLiteral("GSM-%1").arg(i + 1);
        EXPECT_TRUE(VirtualPorts::registerPort(name, m_modems->path(i)));
        // The path returned is the registered name inside VirtualPorts' folder, not the
        // simulator's own path. The wizard therefore reaches the phones only through those names.
        ports << VirtualPorts::folder() + QLatin1Char('/') + name;
    }
    return ports;
}

void DeviceWindowsFixture::waitForScan() {
    ASSERT_TRUE(TestSupport::waitUntil([this] { return !m_wizard.isScanRunning(); },
                                       std::chrono::seconds(60)));
}

void DeviceWindowsFixture::waitForTestMessage(const DeviceWindow& window) {
    ASSERT_TRUE(TestSupport::waitUntil([&window] { return !window.isTestRunning(); },
                                       std::chrono::seconds(60)));
}

int DeviceWindowsFixture::openWizard(const std::function<void()>& whileOpen) {
    // For any controller other than this wizard the handler answers 0. For the wizard it waits for
    // the opening scan, runs whileOpen, and returns the wizard's result code as the modal result.
    m_ui.setModalHandler([this, whileOpen](QObject* controller) {
        if (controller != &m_wizard)
            return 0;
        waitForScan();
        if (whileOpen)
            whileOpen();
        return m_wizard.resultCode();
    });
    m_wizard.Open_Ph_List_Wnd();
    return m_wizard.resultCode();
}

// The IMEI ends with the name's last character, so GSM-1 to GSM-9 get distinct IMEIs; names that
// share a last character share an IMEI.
DeviceRecord DeviceWindowsFixture::phoneRecord(const QString& path, const QString& name) {
    return {{DeviceKey::State, QStringLiteral("1")},
            {DeviceKey::ComPort, name},
            {DeviceKey::PortDetail, path},
            {DeviceKey::PortStatus, QString()},
            {DeviceKey::Imei, QStringLiteral("35693803564380") + name.right(1)},
            {DeviceKey::Manufacture, QStringLiteral("Parvel")},
            {DeviceKey::Model, QStringLiteral("VM-900")},
            {DeviceKey::DefSmsc, QStringLiteral("+447785016005")},
            {DeviceKey::CusSmsc, QString()},
            {DeviceKey::UseCusSmsc, QStringLiteral("N")},
            {DeviceKey::SmsMode, QStringLiteral("PDU Mode")},
            {DeviceKey::SupSmsMode, QStringLiteral(";PDU Mode;Text Mode;")},
            {DeviceKey::SmsCapable, QStringLiteral("Yes")}};
}

// Each port is inserted first, then its row is replaced with the full record. The final call
// highlights row 0, as a scan would.
void DeviceWindowsFixture::listInWizard(const QList<DeviceRecord>& records) {
    for (const DeviceRecord& record : records) {
        m_wizard.Insert_port_in_List(record.value(DeviceKey::PortDetail));
        m_wizard.replaceRecord(record.value(DeviceKey::PortDetail), record);
    }
    m_wizard.tableViewSelectionDidChange(0);
}

// Keeps only the events of one kind, in the order they were recorded.
QStringList DeviceWindowsFixture::eventTexts(ScriptedUiServices::Kind kind) const {
    QStringList texts;
    for (const ScriptedUiServices::Event& event : m_ui.events()) {
        if (event.kind == kind)
            texts << event.text;
    }
    return texts;
}
