/*
 * Builds a modem's replies and turns them into the bytes a terminal reads. The static constructors
 * fix the result and, for errors, a code. toBytes frames any information lines and the final
 * result with the state's line end, and chooses the error wording from state.cmee at the moment it
 * writes.
 */
#include "AtReply.h"

#include <QHash>

namespace {

// Equipment errors of 3GPP TS 27.007 used by the command table, for AT+CMEE=2.
const QHash<int, QByteArray>& cmeTexts() {
    // Any other code, such as 11 or 16, falls back to its number even with verbose errors.
    static const QHash<int, QByteArray> texts = {
        {3, "operation not allowed"},
        {4, "operation not supported"},
        {50, "incorrect parameters"},
    };
    return texts;
}

} // namespace

AtReply::AtReply(Result result, QList<QByteArray> lines, int code)
    : m_result(result)
    , m_lines(std::move(lines))
    , m_code(code) {}

AtReply AtReply::ok(QList<QByteArray> lines) {
    return AtReply(Result::Ok, std::move(lines), 0);
}

AtReply AtReply::error() {
    return AtReply(Result::Error, {}, 0);
}

AtReply AtReply::cmeError(int code) {
    return AtReply(Result::CmeError, {}, code);
}

AtReply AtReply::cmsError(int code) {
    return AtReply(Result::CmsError, {}, code);
}

AtReply AtReply::prompt() {
    return AtReply(Result::Prompt, {}, 0);
}

QByteArray AtReply::toBytes(const ModemState& state) const {
    const QByteArray& lineEnd = state.lineEnd;
    QByteArray bytes;
    // With "\r\n", the line "+CSQ: 12,0" and Ok give "\r\n+CSQ: 12,0\r\n\r\nOK\r\n".
    if (!m_lines.isEmpty())
        bytes += lineEnd + m_lines.join(lineEnd) + lineEnd;
    QByteArray final;
    switch (m_result) {
    case Result::Prompt:
        // The prompt gets no closing line end, so the message body follows straight after "> ".
        return bytes + lineEnd + "> ";
    case Result::Ok:
        final = "OK";
        break;
    case Result::Error:
        final = "ERROR";
        break;
    case Result::CmeError:
        // cmee 0 hides the code, 1 writes it as a number, and any higher value looks up its text.
        if (state.cmee == 0)
            final = "ERROR";
        else if (state.cmee == 1)
            final = "+CME ERROR: " + QByteArray::number(m_code);
        else
            final = "+CME ERROR: " + cmeTexts().value(m_code, QByteArray::number(m_code));
        break;
    case Result::CmsError:
        // Message service errors keep their code whatever the verbosity.
        final = "+CMS ERROR: " + QByteArray::number(m_code);
        break;
    }
    return bytes + lineEnd + final + lineEnd;
}
