#pragma once

#include <QString>

// Whether a text can go as GSM 7-bit: the composer, the Send command and the modem engine all
// decide with this one test. Thread safe; sending threads call it.
class GsmAlphabet {
public:
    // True when the message holds a UTF-16 code unit outside the GSM 7-bit default alphabet
    // (its basic set without the escape code, plus its extension table), i.e. it needs
    // Unicode. False for an empty message.
    static bool Check_UNICODE_Message(const QString& message);
};
