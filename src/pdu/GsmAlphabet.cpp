#include "pdu/GsmAlphabet.h"

#include <algorithm>
#include <array>

namespace {

// The GSM characters outside the contiguous ASCII ranges, sorted for binary search.
constexpr std::array<char16_t, 40> GsmNonAscii = {
    0x00A1, 0x00A3, 0x00A4, 0x00A5, 0x00A7, 0x00BF, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C9, 0x00D1, 0x00D6, 0x00D8, 0x00DC, 0x00DF, 0x00E0, 0x00E4, 0x00E5, 0x00E6,
    0x00E8, 0x00E9, 0x00EC, 0x00F1, 0x00F2, 0x00F6, 0x00F8, 0x00F9, 0x00FC, 0x0393,
    0x0394, 0x0398, 0x039B, 0x039E, 0x03A0, 0x03A3, 0x03A6, 0x03A8, 0x03A9, 0x20AC};
static_assert(std::is_sorted(GsmNonAscii.begin(), GsmNonAscii.end()));

bool isGsmCharacter(char16_t unit) {
    if (unit == u'\n' || unit == u'\f' || unit == u'\r')
        return true;
    // Space through underscore, and the small letters through tilde: only the grave accent
    // between them is missing from the alphabet.
    if ((unit >= 0x20 && unit <= 0x5F) || (unit >= 0x61 && unit <= 0x7E))
        return true;
    return std::binary_search(GsmNonAscii.begin(), GsmNonAscii.end(), unit);
}

} // namespace

bool GsmAlphabet::Check_UNICODE_Message(const QString& message) {
    for (const QChar c : message) {
        if (!isGsmCharacter(c.unicode()))
            return true;
    }
    return false;
}
