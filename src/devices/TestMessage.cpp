/*
 * Sends one test message through a device window's engine on a detached thread. start sets
 * testRunning; the thread holds the engine's busy lock while Send_Test_SMS_fun runs, then clears
 * the flag and posts testMessageEnded with the status to the main thread. Send_Test_SMS_fun checks
 * the number, service centre and mode before any port is opened, then opens, checks the
 * connection, resets and prepares the modem for PDU or text, sends, pauses and closes. Window
 * calls go through onWindow, which skips them once the window is gone.
 */
#include "devices/TestMessage.h"

#include "common/StringHelpers.h"
#include "common/Timing.h"
#include "common/UiThread.h"
#include "devices/DeviceConversation.h"
#include "devices/DeviceWindow.h"
#include "devices/WindowEngine.h"

#include <exception>
#include <thread>

namespace {

// Used while opening and checking the port; raised to SendReadTimeoutSeconds just before the send.
constexpr double ProbeReadTimeoutSeconds = 1.0;
// A network answers a submitted message more slowly than a command.
constexpr double SendReadTimeoutSeconds = 5.0;
constexpr double AfterSendPauseSeconds = 2.0;

// Runs fn on the window, on the main thread, if the window still exists.
void onWindow(const QPointer<DeviceWindow>& window, const std::function<void(DeviceWindow&)>& fn) {
    // The worker blocks until fn has run on the main thread; the QPointer check there skips a
    // window that has closed meanwhile.
    UiThread::postAndWait([&] {
        if (window)
            fn(*window);
    });
}

} // namespace

void TestMessage::start(QPointer<DeviceWindow> window, std::shared_ptr<WindowEngine> engine,
                        Request request) {
    // Set before the thread exists, so that a second press cannot start a second send.
    engine->testRunning = true;
    // The thread owns copies of window, engine and request; the engine's shared_ptr keeps it alive
    // after the window closes.
    std::thread([window, engine, request] {
        Send_Test_SMS_Thread(window, engine, request);
    }).detach();
}

void TestMessage::Send_Test_SMS_Thread(const QPointer<DeviceWindow>& window,
                                       const std::shared_ptr<WindowEngine>& engine,
                                       const Request& request) {
    QString status;
    try {
        // Held for the whole send, so another thread using the same engine waits until it ends.
        const std::lock_guard busy(engine->busy);
        status = Send_Test_SMS_fun(window, engine->mfc_sms_obj, request);
    } catch (const std::exception& error) {
        Log_Exception(QString::fromUtf8(error.what()));
        onWindow(window, [](DeviceWindow& w) { w.Hide_Destroy_Modeless(); });
    }
    // Cleared before the post, so a handler of testMessageEnded already sees no test running.
    engine->testRunning = false;
    UiThread::post([window, status] {
        if (window)
            emit window->testMessageEnded(status);
    });
}

QString TestMessage::Send_Test_SMS_fun(const QPointer<DeviceWindow>& window, DIDIDO& engine,
                                       const Request& request) {
    // Cleaned as the service centre number is: "+44 7700-900123" is a number a user types.
    const QString number = Clean_Number(request.number);
    // An invalid number is alerted and focus moves to the test number field; no port is touched.
    if (!DeviceWindow::isDialableNumber(number)) {
        Show_Alert(DeviceWindow::TestNumberInvalidText);
        onWindow(window, [](DeviceWindow& w) { w.requestFocus(DeviceWindow::Focus::TestNumber); });
        return QString();
    }
    const DeviceRecord& device = request.device;
    const QString smsc = DeviceWindow::serviceCentreOf(device);
    // Refused only when neither serviceCentreOf nor the record's default SMSC gives a number.
    if (smsc.isEmpty() && device.value(DeviceKey::DefSmsc).isEmpty()) {
        Show_Alert(DeviceWindow::TestDefaultSmscMissingText);
        return QString();
    }
    const QString mode = device.value(DeviceKey::SmsMode);
    const bool pdu = mode == DeviceWindow::PduMode;
    // The mode must equal PduMode or TextMode exactly; any other value, empty included, is
    // refused.
    if (!pdu && mode != DeviceWindow::TextMode) {
        Show_Alert(DeviceWindow::ModeMissingText);
        return QString();
    }

    onWindow(window, [](DeviceWindow& w) { w.Show_Create_Modeless(); });
    const auto hideSheet = [&] {
        onWindow(window, [](DeviceWindow& w) { w.Hide_Destroy_Modeless(); });
    };
    const QString path = device.value(DeviceKey::PortDetail);
    int fd = -1;
    if (!DeviceConversation::open(engine, path, ProbeReadTimeoutSeconds, fd)) {
        // The port is closed even when opening fails, before the sheet is hidden and the window's
        // own open-failure text is alerted.
        DeviceConversation::close(engine, fd);
        hideSheet();
        Show_Alert(request.openFailureText);
        return QString();
    }
    if (!engine.Check_Connection(fd)) {
        // Closed at once: a port left open would be reused for the next device tried.
        DeviceConversation::close(engine, fd);
        hideSheet();
        Show_Alert(DeviceWindow::DeviceNotWorkingText);
        return QString();
    }
    // The reset comes before the mode is prepared.
    engine.ATZ_reset_Modem(fd);
    if (pdu)
        engine.Prepare_Modem_For_PDU_SMS(fd);
    else
        engine.Prepare_Modem_For_Text_SMS(fd);
    // The longer timeout is set only when the engine has a port.
    if (engine.port())
        engine.port()->setReadTimeout(SendReadTimeoutSeconds);

    QString status;
    const Content& content = request.content;
    if (pdu)
        engine.Send_PDU_SMS(fd, number, content.text, smsc, content.flash, content.unicode, status,
                            request.smsCapable);
    else
        engine.Send_Text_SMS(fd, number, content.text, smsc, content.flash, content.unicode, path,
                             status, request.smsCapable);
    // The port stays open through the pause and is closed only after it.
    Timing::sleepSeconds(AfterSendPauseSeconds);
    DeviceConversation::close(engine, fd);
    hideSheet();
    Show_Alert(status);
    return status;
}
