#pragma once

#include "ModemProfile.h"

#include <QByteArray>

#include <optional>

// The settings a modem keeps between commands; AT&F and ATZ put them back to the profile's.
struct ModemState {
    bool echo = true;
    int cmee = 0; // 0: "ERROR", 1: "+CME ERROR: <code>", 2: "+CME ERROR: <text>"
    QByteArray charset;
    int messageFormat = 0; // 0 PDU, 1 text
    QByteArray smsc;
    int smscType = 145;
    QByteArray textModeParameters = "17,167,0,0";
    int messageService = 0;
    int moreMessages = 0;
    QByteArray lineEnd = "\r\n";

    // An AT+CMGS that was answered with the prompt and waits for its message body.
    struct PendingSubmission {
        bool pduMode = true;
        int tpduLength = 0; // PDU format: the length the command announced
        QByteArray number;  // text format: the recipient
    };
    std::optional<PendingSubmission> submission;

    static ModemState poweredOn(const ModemProfile& profile);
};
