#pragma once

#include "common/SharedTypes.h"

#include <QPointer>
#include <QString>

#include <memory>

class DIDIDO;
class DeviceWindow;
struct WindowEngine;

// The test message of a device window: one fixed text to the user's own number through the
// highlighted device, with its mode and service centre, on a thread of its own. The outcome is
// told with an alert; the window's please-wait sheet covers it meanwhile.
class TestMessage {
public:
    // What is sent: the windows send their fixed test text; the command line its own message.
    struct Content {
        QString text;
        bool flash = false;
        bool unicode = false;
    };
    struct Request {
        QString number; // the test number, trimmed
        DeviceRecord device;
        QString smsCapable;
        QString openFailureText;
        Content content;
    };

    // Sets the engine's test-running flag and sends on a detached thread, which clears it and
    // then has the window emit testMessageEnded.
    static void start(QPointer<DeviceWindow> window, std::shared_ptr<WindowEngine> engine,
                      Request request);

private:
    static void Send_Test_SMS_Thread(const QPointer<DeviceWindow>& window,
                                     const std::shared_ptr<WindowEngine>& engine,
                                     const Request& request);
    // The send's status, or "" when it was refused before sending (the reason is alerted).
    static QString Send_Test_SMS_fun(const QPointer<DeviceWindow>& window, DIDIDO& engine,
                                     const Request& request);
};
