/*
 * Holds the checks and conversions shared by the subcommands for phone numbers, message texts,
 * mode words and message files. Each check returns an empty string when the input is acceptable
 * and a ready-to-print problem otherwise.
 */
#include "MessageArguments.h"

#include "common/SharedTypes.h"
#include "common/StringHelpers.h"
#include "devices/DeviceWindow.h"
#include "pdu/GsmAlphabet.h"
#include "recipients/TextFileDecoder.h"

#include <QFile>

QString MessageArguments::numberProblem(const QString& option, const QString& number,
                                        QString& cleaned) {
    // cleaned is written even when the number is refused.
    cleaned = Clean_Number(number);
    if (cleaned.isEmpty())
        return QStringLiteral("%1 needs a phone number").arg(option);
    // The length limit and dialability are judged on the cleaned number, but the message quotes
    // the number as the user typed it.
    if (cleaned.size() > MaxNumberLength || !DeviceWindow::isDialableNumber(cleaned))
        return QStringLiteral("%1 \"%2\" is not a phone number (digits, an optional leading +, "
                              "at most %3 characters)")
            .arg(option, number)
            .arg(MaxNumberLength);
    return QString();
}

QString MessageArguments::textProblem(const QString& what, const QString& text, bool unicode) {
    if (text.isEmpty())
        return QStringLiteral("%1 is empty").arg(what);
    // The size counts UTF-16 units, so a character outside the Basic Multilingual Plane counts as
    // 2.
    if (text.size() > MaxMessageLength)
        return QStringLiteral("%1 has %2 characters; a message holds at most %3")
            .arg(what)
            .arg(text.size())
            .arg(MaxMessageLength);
    if (!unicode && GsmAlphabet::Check_UNICODE_Message(text)) {
        QString sample;
        // The loop finds the first character that alone fails the GSM check, to show it in the
        // message. A surrogate pair is tested whole, so "ok 😀" yields the emoji, not half of it.
        // If no single character fails, the sample stays empty.
        for (qsizetype i = 0; i < text.size() && sample.isEmpty(); ++i) {
            const qsizetype width = text.at(i).isHighSurrogate() ? 2 : 1;
            const QString character = text.mid(i, width);
            if (GsmAlphabet::Check_UNICODE_Message(character))
                sample = character;
            // Together with the loop's ++i, this steps past the low surrogate.
            i += width - 1;
        }
        return QStringLiteral("%1 holds characters outside the GSM 7-bit alphabet (\"%2\"); add "
                              "--unicode to send it as a Unicode message")
            .arg(what, sample);
    }
    return QString();
}

// An empty value maps to an empty string, which is distinct from nullopt, the result for an
// unknown word. Matching is case-sensitive.
std::optional<QString> MessageArguments::modeOf(const QString& value) {
    if (value.isEmpty())
        return QString();
    if (value == QLatin1String("pdu"))
        return DeviceWindow::PduMode;
    if (value == QLatin1String("text"))
        return DeviceWindow::TextMode;
    return std::nullopt;
}

std::optional<QString> MessageArguments::readTextFile(const QString& path, QString& problem) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    const std::optional<QString> text = TextFileDecoder::decode(file.readAll());
    if (!text) {
        problem = QStringLiteral("%1 is not text in an encoding Parvel can read").arg(path);
        return std::nullopt;
    }
    QString message = *text;
    // Only trailing line breaks are removed; "Hi\r\n" becomes "Hi", while trailing spaces stay.
    while (message.endsWith(QLatin1Char('\n')) || message.endsWith(QLatin1Char('\r')))
        message.chop(1);
    return message;
}
