#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What one virtual modem is like: its identity, what it answers and how it behaves on the line.
// Profiles are plain data; tests copy a named one and change a field for a case of their own.
struct ModemProfile {
    QString name;

    // Line behaviour.
    bool echo = true;             // echo state after power-on and AT&F
    bool answers = true;          // false: reads everything, never says a word
    bool streams = false;         // sends information lines without pause, ignores commands
    double wakeAfterSeconds = 0;  // silent until this long after the first command it hears
    bool corruptsAnswers = false; // every answer carries a byte that is not UTF-8
    // Ends every line of its answers with this; some phones write "\r\r\n".
    QByteArray lineEnd = "\r\n";
    // Unsolicited result codes (ring, new message, signal, registration) slipped into its
    // answers at random points: before an answer, among its lines or right after its final
    // result code. The seed makes a conversation repeatable; every answer gets one when the
    // chance is 1.
    QList<QByteArray> unsolicitedLines;
    double unsolicitedChance = 0;
    unsigned unsolicitedSeed = 1;

    // Identity and network, as the information commands report them.
    QByteArray manufacturer = "Parvel";
    QByteArray model = "VM-900";
    QByteArray revision = "1.0.0";
    QByteArray imei = "356938035643809";
    QByteArray battery = "0,85";
    QByteArray signal = "21,99";
    QByteArray operatorName = "Parvel Net";
    QByteArray smsc = "+447785016005";
    int smscType = 145;

    // The SIM card. A PIN makes the SIM wait for it after power-on: until it is entered, the
    // commands that need the SIM answer "+CME ERROR: 11". Each wrong PIN costs one of pinTries;
    // when none is left the SIM waits for its PUK ("+CME ERROR: 12"), as does a SIM with
    // pukLocked from the start.
    QByteArray simPin;
    int pinTries = 3;
    bool pukLocked = false;

    // SMS support.
    QList<QByteArray> charsets = {"GSM", "IRA", "UCS2", "HEX"};
    QByteArray charset = "GSM"; // after power-on and AT&F
    QList<int> messageFormats = {0, 1};
    int messageFormat = 0; // after power-on and AT&F

    // Message submission (AT+CMGS).
    bool dropsMidSend = false;       // hangs up the line once a message body is complete
    bool refusesSubmissions = false; // refuses every message
    int refusedSubmission = 0;       // refuses only this one, counting from 1; 0 for none
    int submissionError = 38;        // "+CMS ERROR: <n>" of a refusal; 0 gives a bare "ERROR"
    // Takes this message (counting from 1) and then freezes: no answer to it, nor to anything
    // after it, as a phone that locks up in the middle of a send. 0 for never.
    int freezesAtSubmission = 0;
    // How long after a message's end mark the network's answer comes.
    double submissionAnswerSeconds = 0;
    // When not empty: sent as it is after a message's end mark instead of the modem's own
    // verdict, for scripted answers ("\r\n+CMS ERROR: 38\r\n\r\nRING\r\n").
    QByteArray submissionReply;

    // Discovery quirks.
    // Commands (by name, "+GMI") answered "Undefined" and OK instead of their value, as some
    // phones answer the identification commands they leave to the other form (+CGMI).
    QList<QByteArray> undefinedCommands;
    bool messageService = true; // false: no AT+CSMS at all, as on a data-only modem
    // Consecutive modems of this profile are the ports of one phone: they share its IMEI. A
    // simulator gives every other phone an IMEI of its own.
    int portsPerPhone = 1;

    // The profile of that name ("generic", "silent", "noecho", "echoonly", "stream", "slowok",
    // "slowcheck", "badutf8", "failing", "textonly", "pduonly", "dropsend", "quirky", "twoports",
    // "nosms", "realphone", "lateanswer", "noimei", "simpin", "simpuk", "freezesend"), none for an
    // unknown name.
    static std::optional<ModemProfile> named(const QString& name);
    static QStringList names();
};
