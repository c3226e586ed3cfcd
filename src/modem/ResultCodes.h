#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// What a device's lines mean, from two tables kept in one place: the final result codes that
// end every answer (OK, ERROR, +CMS ERROR: n, +CME ERROR: n), and the unsolicited result codes a
// device sends whenever something happens (a call, a new message, the signal, the network), at
// any moment, also in the middle of an answer. An unsolicited line is never the answer to a
// command nor its verdict.
class ResultCodes {
public:
    // True when the bytes received so far hold a final result code as a whole line, or the "> "
    // prompt at the start of a line, whatever follows them (an echoed line feed, blank lines,
    // unsolicited lines). Echoed commands and information lines never end an answer.
    static bool endsAnswer(QByteArrayView received);

    static bool isFinal(QStringView line);
    static bool isError(QStringView line);
    // True for an unsolicited result code line; a line that carries the command's own name
    // ("+CREG" for AT+CREG?) is that command's answer, not unsolicited.
    static bool isUnsolicited(QStringView line, QStringView commandName = {});

    // The last final result code line of an answer (trimmed), "" when it has none: that line is
    // the answer's verdict.
    static QString verdictLine(const QString& answer);
    // The answer without its unsolicited lines; removed lines are added to removed, one a line.
    static QString withoutUnsolicited(const QString& answer, QStringView commandName,
                                      QString& removed);
    // The "+NAME" of an extended command ("AT+CSQ\r" gives "+CSQ"), "" for a basic command.
    static QString commandName(QByteArrayView command);
};
