/*
 * Rejects a phone number unless its trimmed text has 1 to MaxNumberLength characters, each of
 * which is an ASCII digit, "+" or "-" (or "," when test_flag is set); it returns true on
 * rejection.
 */
#include "common/PhoneNumberCheck.h"

#include "common/SharedTypes.h"
#include "common/StringHelpers.h"

namespace {

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

bool Check_Ph_Number(const QString& number, bool test_flag) {
    const QString trimmed = Trim_Str(number);
    // The return is inverted: true means rejected.
    if (trimmed.isEmpty() || trimmed.size() > MaxNumberLength)
        return true;
    for (const QChar c : trimmed) {
        // isAsciiDigit keeps out digits from other scripts, which QChar::isDigit would accept.
        const bool allowed = isAsciiDigit(c) || c == QLatin1Char('+') || c == QLatin1Char('-') ||
                             (test_flag && c == QLatin1Char(','));
        if (!allowed)
            return true;
    }
    return false;
}
