/*
 * Turns the delayed-delivery settings text into a pause count and a pause length, and formats the
 * countdown text shown during a pause.
 */
#include "sending/DelayedDelivery.h"

#include "common/StringHelpers.h"

bool DelayedDelivery::Choice::pausesWithUnit() const {
    // Only the seconds, minutes and hours unit initials count.
    return unit == QLatin1Char('S') || unit == QLatin1Char('M') || unit == QLatin1Char('H');
}

DelayedDelivery::Choice DelayedDelivery::readChoices(bool on, const QString& countText,
                                                     const QString& timeText) {
    Choice choice;
    // When the option is off, the default Choice is returned untouched.
    if (!on)
        return choice;
    choice.pauseCount = Trim_Str(countText).toInt();

    // "2  Minutes": the unit's initial stands at index 3, the number in the first two places.
    const QString time = Trim_Str(timeText);
    const QString head = Left_Str(time, 4);
    choice.unit = head.size() > 3 ? head.at(3) : QChar();
    const QString numberText = Left_Str(time, 2);
    // An empty time, or one starting with "No", keeps the default length, though the unit is
    // already set.
    if (numberText.isEmpty() || numberText == QStringLiteral("No"))
        return choice;
    // For "2  Minutes", head "2  M" gives the unit 'M' and numberText "2 " trims to 2, so
    // pauseLengthMs is 120000. Any other unit initial leaves the length at its default.
    const qint64 n = Trim_Str(numberText).toLongLong();
    if (choice.unit == QLatin1Char('S'))
        choice.pauseLengthMs = n * 1000;
    else if (choice.unit == QLatin1Char('M'))
        choice.pauseLengthMs = n * 60000;
    else if (choice.unit == QLatin1Char('H'))
        choice.pauseLengthMs = n * 60 * 60000;
    return choice;
}

// Hours, minutes and seconds are each singular below two. For 3725000 ms, hours is 1, giving "1
// Hour ", r = 3725 % 3600 = 125 gives "2 Minutes ", and seconds is 5, giving "5 Seconds.". Because
// d is at least an hour, all three parts are joined.
QString DelayedDelivery::countdownText(qint64 milliseconds) {
    const qint64 d = milliseconds;
    const qint64 hours = d / 3600000;
    const QString hourPart = QString::asprintf(d < 7200000 ? "%lld Hour " : "%lld Hours ",
                                               static_cast<long long>(hours));
    const qint64 r = (d / 1000) % 3600;
    const QString minutePart = QString::asprintf(r < 120 ? "%lld Minute " : "%lld Minutes ",
                                                 static_cast<long long>(r / 60));
    const qint64 seconds = r % 60;
    const QString secondPart = QString::asprintf(seconds < 2 ? "%lld Second." : "%lld Seconds.",
                                                 static_cast<long long>(seconds));
    QString text = QStringLiteral("Pausing the process for ");
    if (d >= 3600000)
        text += hourPart + minutePart + secondPart;
    else if (r < 60)
        text += secondPart;
    else
        text += minutePart + secondPart;
    return text;
}
