#pragma once

#include "ModemState.h"

#include <QByteArray>
#include <QList>

// A modem's reply to one command: information lines and a final result code, put into bytes
// the way the modem's error verbosity (AT+CMEE) asks for.
class AtReply {
public:
    enum class Result { Ok, Error, CmeError, CmsError, Prompt };

    static AtReply ok(QList<QByteArray> lines = {});
    static AtReply error();
    static AtReply cmeError(int code);
    static AtReply cmsError(int code);
    // "> " on a line of its own: the modem waits for a message body.
    static AtReply prompt();

    Result result() const { return m_result; }
    QByteArray toBytes(const ModemState& state) const;

private:
    AtReply(Result result, QList<QByteArray> lines, int code);

    Result m_result;
    QList<QByteArray> m_lines;
    int m_code = 0;
};
