/*
 * Reads and unlocks a phone's SIM through an AT channel. query sends AT+CPIN? and maps the answer
 * to a State through stateOf, and statusOf turns the two locked states into status texts. enterPin
 * checks the PIN's form, sends it once, and on refusal asks AT+CPINR for the tries left so the
 * returned Entry can say how many remain. Each exchange clears the channel's last response first,
 * so only the current answer is parsed.
 */
#include "modem/SimLock.h"

#include "modem/AtChannel.h"

#include <QRegularExpression>

const QString SimLock::PinRequiredStatus = QStringLiteral("SIM PIN required");
const QString SimLock::PukRequiredStatus = QStringLiteral("SIM PUK required");
const QString SimLock::PinFormatText = QStringLiteral("A SIM PIN is 4 to 8 digits.");

namespace {

const QString OkToken = QStringLiteral("\r\nOK\r\n");
const QString WrongPinText = QStringLiteral(
    "The SIM card did not accept the PIN. Parvel does not try it again: three wrong PINs lock "
    "the SIM card until its PUK is entered.");
const QString TriesLeftText = QStringLiteral("Tries left: %1.");

} // namespace

SimLock::SimLock(AtChannel& channel)
    : m_channel(channel) {}

SimLock::State SimLock::query(int fd) {
    // Cleared so that, when the read fails or hears nothing, an answer from an earlier command is
    // never parsed as this one's.
    m_channel.setLastResponse(QString());
    if (!m_channel.writeCommand(fd, "AT+CPIN?\r") || !m_channel.read(fd, OkToken))
        return State::Unknown;
    return stateOf(m_channel.lastResponse());
}

SimLock::Entry SimLock::enterPin(int fd, const QString& pin) {
    // Refused before anything reaches the phone, so a malformed PIN never uses up one of the SIM's
    // tries.
    if (!isPinFormat(pin))
        return {false, -1, PinFormatText};
    m_channel.setLastResponse(QString());
    const QByteArray command = "AT+CPIN=\"" + pin.toLatin1() + "\"\r";
    if (m_channel.writeCommand(fd, command) && m_channel.read(fd, OkToken))
        return {true, -1, QString()};
    // Only the count is asked again, never the PIN.
    const int tries = pinTriesLeft(fd);
    // With tries at 2 the text is the refusal sentence, a space, then "Tries left: 2."; with -1
    // the count is left out.
    QString text = WrongPinText;
    if (tries >= 0)
        text += QLatin1Char(' ') + TriesLeftText.arg(tries);
    return {false, tries, text};
}

int SimLock::pinTriesLeft(int fd) {
    m_channel.setLastResponse(QString());
    if (!m_channel.writeCommand(fd, "AT+CPINR=\"SIM PIN\"\r") || !m_channel.read(fd, OkToken))
        return -1;
    return pinTriesOf(m_channel.lastResponse());
}

SimLock::State SimLock::stateOf(const QString& answer) {
    // "+CPIN: READY", "+CPIN: SIM PIN", "+CPIN: SIM PUK"; some phones quote the code.
    static const QRegularExpression code(QStringLiteral("\\+CPIN:\\s*\"?([A-Z0-9 -]+?)\"?\\s*$"),
                                         QRegularExpression::MultilineOption);
    // The optional quotes and lazy capture take the code out of `+CPIN: "SIM PIN"` as SIM PIN, not
    // with its quotes. Codes outside the three below, such as PH-SIM PIN, give Unknown.
    const QRegularExpressionMatch match = code.match(answer);
    if (!match.hasMatch())
        return State::Unknown;
    const QString state = match.captured(1).trimmed();
    if (state == QLatin1String("READY"))
        return State::Ready;
    if (state == QLatin1String("SIM PIN"))
        return State::PinRequired;
    if (state == QLatin1String("SIM PUK"))
        return State::PukRequired;
    return State::Unknown;
}

QString SimLock::statusOf(State state) {
    switch (state) {
    case State::PinRequired:
        return PinRequiredStatus;
    case State::PukRequired:
        return PukRequiredStatus;
    case State::Ready:
    case State::Unknown:
        break;
    }
    // Ready and Unknown both reach here, so only a locked SIM gives a status text.
    return QString();
}

int SimLock::pinTriesOf(const QString& answer) {
    static const QRegularExpression tries(
        QStringLiteral("\\+CPINR:\\s*\"?SIM PIN\"?\\s*,\\s*(\\d+)"));
    const QRegularExpressionMatch match = tries.match(answer);
    // The first number after the SIM PIN label is taken: "+CPINR: SIM PIN,2,10" gives 2.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

bool SimLock::isPinFormat(const QString& pin) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{4,8}$"));
    // "1234" and "12345678" pass; "123", "123456789" and "12a4" do not.
    return digits.match(pin).hasMatch();
}
