/*
 * Hands out a fuzzer's bytes piece by piece from a cursor that only moves forward. Once the bytes
 * run out, takeByte gives 0 and fields, digits and the rest come back empty, so a harness can take
 * any number of pieces from even an empty input.
 */
#include "support/FuzzInput.h"

FuzzInput::FuzzInput(const uint8_t* data, size_t size)
    : m_bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)) {}

quint8 FuzzInput::takeByte() {
    return m_pos < m_bytes.size() ? static_cast<quint8>(m_bytes.at(m_pos++)) : 0;
}

bool FuzzInput::takeBool() {
    return (takeByte() & 1) != 0;
}

QByteArray FuzzInput::takeField(char separator) {
    // The separator is consumed but not returned. Without one, the field runs to the end of the
    // input.
    qsizetype end = m_bytes.indexOf(separator, m_pos);
    const qsizetype next = end < 0 ? m_bytes.size() : end + 1;
    if (end < 0)
        end = m_bytes.size();
    const QByteArray field = m_bytes.mid(m_pos, end - m_pos);
    m_pos = next;
    return field;
}

QString FuzzInput::takeDigits(int maxLength) {
    // With maxLength 19, a byte of 45 gives 45 % 20 = 5 digits, each taken from the next byte
    // modulo 10.
    const int length = takeByte() % (maxLength + 1);
    QString digits;
    for (int i = 0; i < length; ++i)
        digits += QChar(u'0' + takeByte() % 10);
    return digits;
}

QByteArray FuzzInput::rest() {
    const QByteArray rest = m_bytes.mid(m_pos);
    m_pos = m_bytes.size();
    return rest;
}

QString FuzzInput::restAsText() {
    return QString::fromUtf8(rest());
}
