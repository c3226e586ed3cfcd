#include "devices/ConnectionTestThread.h"

#include "common/StringHelpers.h"
#include "common/Timing.h"
#include "common/UiThread.h"
#include "devices/Automated_GSM_Sending.h"
#include "devices/DeviceConversation.h"

#include <exception>
#include <thread>

namespace {

constexpr double ProbeReadTimeoutSeconds = 1.0;
// A network answers a submitted message more slowly than a command.
constexpr double SendReadTimeoutSeconds = 5.0;
// After each send, and again before the next case: the phone gets time to hand the message to
// the network and settle before it is reset for the next combination.
constexpr double AfterSendPauseSeconds = 2.0;
constexpr double BeforeNextCasePauseSeconds = 2.0;
const QString SmsCapable = QStringLiteral("Yes");
const QString InitializeStatus = QStringLiteral("Initialize Device");
const QString ExecuteCaseFormat = QStringLiteral("Execute Case %1: %2");

// Runs fn on the window, on the main thread, if the window still exists.
void onWindow(const QPointer<Automated_GSM_Sending>& window,
              const std::function<void(Automated_GSM_Sending&)>& fn) {
    UiThread::postAndWait([&] {
        if (window)
            fn(*window);
    });
}

} // namespace

void ConnectionTestThread::start(QPointer<Automated_GSM_Sending> window,
                                 std::shared_ptr<ConnectionTestEngine> engine, Request request) {
    std::thread([window, engine, request] {
        Send_Auto_Test_SMS_Therad(window, engine, request);
    }).detach();
}

void ConnectionTestThread::Send_Auto_Test_SMS_Therad(
    const QPointer<Automated_GSM_Sending>& window,
    const std::shared_ptr<ConnectionTestEngine>& engine, const Request& request) {
    QString unrunStatus;
    bool opened = false;
    try {
        Chk_Test_Automate_SMS_fun(window, *engine, request, unrunStatus, opened);
    } catch (const std::exception& error) {
        Log_Exception(QString::fromUtf8(error.what()));
        DeviceConversation::close(engine->mfc_sms_obj, -1);
    }
    // Whatever happened, the window gets its controls back and can close.
    bool ended = false;
    onWindow(window, [&](Automated_GSM_Sending& w) {
        w.endTest(request.path, unrunStatus, opened);
        ended = true;
    });
    // Cleared here only when the window is gone: once the window has ended the test, the user
    // may already have started the next one, whose flag this is.
    if (!ended)
        engine->running = false;
}

bool ConnectionTestThread::Chk_Test_Automate_SMS_fun(const QPointer<Automated_GSM_Sending>& window,
                                                     ConnectionTestEngine& engine,
                                                     const Request& request, QString& unrunStatus,
                                                     bool& opened) {
    onWindow(window, [](Automated_GSM_Sending& w) { w.beginTest(); });
    DIDIDO& device = engine.mfc_sms_obj;
    int fd = -1;
    if (!DeviceConversation::open(device, request.path, ProbeReadTimeoutSeconds, fd)) {
        DeviceConversation::close(device, fd);
        Show_Alert(Automated_GSM_Sending::NotWorkingText);
        return false;
    }
    opened = true;
    onWindow(window, [](Automated_GSM_Sending& w) {
        w.showTestControls(true);
        w.startProgressTimer();
        w._st_status = InitializeStatus;
        w.notifyChanged();
    });
    if (!device.Check_Connection(fd)) {
        // Closed at once: the port would otherwise stay taken until the window's next test.
        DeviceConversation::close(device, fd);
        unrunStatus = Automated_GSM_Sending::ConnectionErrorStatus;
        return false;
    }

    for (qsizetype i = 0; i < request.cases.size() && !engine.stop; ++i) {
        const ConnectionTestRow& testCase = request.cases.at(i);
        onWindow(window, [&](Automated_GSM_Sending& w) {
            w._st_status =
                ExecuteCaseFormat.arg(i + 1).arg(testCase.value(ConnectionTestKey::Description));
            w.progressValue = 0;
            w.notifyChanged();
        });
        const QString status = runCase(device, fd, request, testCase);
        onWindow(window, [&](Automated_GSM_Sending& w) {
            // The cases cannot change meanwhile (the device table is disabled); the check
            // keeps a status from landing on another device's case all the same.
            if (w.Get_Item_Text_Case_List(i, ConnectionTestKey::CaseName) ==
                testCase.value(ConnectionTestKey::CaseName))
                w.Set_Item_Text_Case_List(i, ConnectionTestKey::Status, status);
            w.progressValue = 100;
            w.notifyChanged();
        });
    }
    DeviceConversation::close(device, fd);
    if (engine.stop)
        unrunStatus = Automated_GSM_Sending::StoppedStatus;
    return true;
}

QString ConnectionTestThread::runCase(DIDIDO& engine, int fd, const Request& request,
                                      const ConnectionTestRow& testCase) {
    const QString key = testCase.value(ConnectionTestKey::CaseName);
    const bool pdu = ConnectionTestCases::isPdu(key);
    const QString smsc =
        ConnectionTestCases::usesCustomCentre(key) ? request.customSmsc : QString();
    engine.ATZ_reset_Modem(fd);
    if (pdu)
        engine.Prepare_Modem_For_PDU_SMS(fd);
    else
        engine.Prepare_Modem_For_Text_SMS(fd);
    if (engine.port())
        engine.port()->setReadTimeout(SendReadTimeoutSeconds);

    const QString message = QStringLiteral("'%1'").arg(testCase.value(ConnectionTestKey::CaseSms));
    QString status;
    try {
        if (pdu)
            engine.Send_PDU_SMS(fd, request.number, message, smsc, false, false, status,
                                SmsCapable);
        else
            engine.Send_Text_SMS(fd, request.number, message, smsc, false, false, request.path,
                                 status, SmsCapable);
    } catch (const std::exception& error) {
        Log_Exception(QString::fromUtf8(error.what()));
        status.clear();
    }
    Timing::sleepSeconds(AfterSendPauseSeconds);
    Timing::sleepSeconds(BeforeNextCasePauseSeconds);
    return status;
}
