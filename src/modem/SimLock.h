#pragma once

#include <QString>

class AtChannel;

// The SIM card's lock as the phone reports it (AT+CPIN?), and the one entry of a PIN the user
// typed (AT+CPIN="..."). A PIN is never sent twice by the program: three wrong PINs lock the
// SIM until its PUK is entered, and the PUK is never sent at all.
class SimLock {
public:
    enum class State { Ready, PinRequired, PukRequired, Unknown };

    static const QString PinRequiredStatus; // the device list's status of a phone waiting
    static const QString PukRequiredStatus;
    static const QString PinFormatText;

    struct Entry {
        bool accepted = false;
        int triesLeft = -1; // -1 when the phone does not tell
        QString text;       // "" when accepted
    };

    explicit SimLock(AtChannel& channel);

    // Unknown for a phone that does not answer the query (no SIM support, or no SIM at all).
    State query(int fd);
    // Sends the PIN once; a PIN that is not 4 to 8 digits is refused before anything is sent.
    Entry enterPin(int fd, const QString& pin);

    static State stateOf(const QString& answer);
    // The status text of a state that stops the phone from sending, "" for the others.
    static QString statusOf(State state);
    // PIN tries left from the answer to AT+CPINR="SIM PIN" ("+CPINR: SIM PIN,2,10"); -1 when
    // the answer has none.
    static int pinTriesOf(const QString& answer);
    static bool isPinFormat(const QString& pin);

private:
    int pinTriesLeft(int fd);

    AtChannel& m_channel;
};
