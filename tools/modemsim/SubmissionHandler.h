#pragma once

#include "AtReply.h"
#include "ModemProfile.h"
#include "ModemState.h"

#include <QByteArray>
#include <QString>

class Outbox;
struct SubmittedMessage;

// Message submission of one virtual modem. AT+CMGS (through the command table) checks its
// arguments and opens the body with the prompt; the body is collected until Ctrl-Z, then read
// as the recipient's phone would: a PDU through the SMS-SUBMIT decoder, text in the modem's
// character set and the coding scheme of the last AT+CSMP. Accepted messages go to the outbox.
class SubmissionHandler {
public:
    // The set form of AT+CMGS: "<length>" in PDU format, "\"<number>\"[,<type>]" in text.
    static AtReply begin(const QByteArray& args, ModemState& state);

    SubmissionHandler(QString modem, Outbox* outbox);

    void setModem(const QString& modem) { m_modem = modem; }
    // One byte of the body (not the end mark nor Escape).
    void append(char byte, const ModemState& state);
    // The end mark: judges and records the message, leaves message entry.
    AtReply finish(ModemState& state, const ModemProfile& profile);
    // Escape: leaves message entry without sending.
    void cancel(ModemState& state);

private:
    bool readPdu(const ModemState::PendingSubmission& pending, SubmittedMessage& message) const;
    bool readText(const ModemState::PendingSubmission& pending, const ModemState& state,
                  SubmittedMessage& message) const;
    AtReply refusal(const ModemProfile& profile) const;

    QString m_modem;
    Outbox* m_outbox;
    QByteArray m_body;
    bool m_overflow = false;
    int m_submissions = 0;
    int m_lastReference = 0;
};
