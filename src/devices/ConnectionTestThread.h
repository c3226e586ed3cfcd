#pragma once

#include "devices/ConnectionTestCases.h"
#include "modem/DIDIDO.h"

#include <QPointer>

#include <atomic>
#include <memory>

class Automated_GSM_Sending;

// What the connection test window and its test thread share, so that it outlives the window
// while a test still finishes.
struct ConnectionTestEngine {
    DIDIDO mfc_sms_obj;               // the window's own engine; only the test thread uses it
    std::atomic<bool> running{false}; // a test is under way
    std::atomic<bool> stop{false};    // the user asked the test to stop after the case at hand
};

// The automated connection test of one device on a thread of its own: every case in turn,
// each prepared, sent and paced as a sending run would, its status handed to the window on the
// main thread.
class ConnectionTestThread {
public:
    struct Request {
        QString path;       // the device
        QString customSmsc; // the centre of the custom cases
        QString number;     // the user's own number
        QList<ConnectionTestRow> cases;
    };

    // The caller has set the engine's running flag; ending the test clears it on the main
    // thread (the thread clears it itself only when the window is gone).
    static void start(QPointer<Automated_GSM_Sending> window,
                      std::shared_ptr<ConnectionTestEngine> engine, Request request);

private:
    static void Send_Auto_Test_SMS_Therad(const QPointer<Automated_GSM_Sending>& window,
                                          const std::shared_ptr<ConnectionTestEngine>& engine,
                                          const Request& request);
    // True when the test ran to its end (or to a stop). unrunStatus receives what the cases
    // that were not tried are to show; opened tells whether the device could be opened at all.
    static bool Chk_Test_Automate_SMS_fun(const QPointer<Automated_GSM_Sending>& window,
                                          ConnectionTestEngine& engine, const Request& request,
                                          QString& unrunStatus, bool& opened);
    // One case: the status its send returned ("" when the send failed inside).
    static QString runCase(DIDIDO& engine, int fd, const Request& request,
                           const ConnectionTestRow& testCase);
};
