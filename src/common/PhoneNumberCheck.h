#pragma once

#include <QString>

// The phone-number test. True when the number is INVALID: empty after trimming, longer than
// 20 characters, or holding a character other than the digits 0-9, "+" and "-" ("," is allowed
// as well when test_flag is true). "+" and "-" may stand anywhere here. Pure and thread safe:
// the modem engine checks service-centre numbers with it, the recipient list admits numbers.
bool Check_Ph_Number(const QString& number, bool test_flag);
