#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Takes typed values off the front of a fuzz input; what is left is the payload. An input that
// runs out gives zeros and empty texts, so that every input is usable.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size);

    quint8 takeByte();
    bool takeBool();
    // The bytes up to the next separator (which is consumed), or all that is left.
    QByteArray takeField(char separator);
    // A text of at most maxLength characters, each an ASCII digit.
    QString takeDigits(int maxLength);
    QByteArray rest();
    // What is left, read as UTF-8 (invalid bytes become replacement characters).
    QString restAsText();

private:
    QByteArray m_bytes;
    qsizetype m_pos = 0;
};
