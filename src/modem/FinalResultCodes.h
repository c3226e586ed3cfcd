#pragma once

#include <QByteArrayView>

// Recognises the end of a device's answer: a final result code line (OK, ERROR, +CMS ERROR: n,
// +CME ERROR: n) or the "> " prompt that invites a message body. Kept in one table so that every
// reader agrees on when a device has finished talking.
class FinalResultCodes {
public:
    // True when the bytes received so far end with a whole final result code line, or with the
    // prompt at the start of a line. Echoed commands and information lines never end an answer.
    static bool endsAnswer(QByteArrayView received);
};
