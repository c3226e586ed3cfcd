#pragma once

#include "sending/JournalContents.h"

#include <QByteArray>

struct SendingOptions;

// The lines of a sending run's journal, one JSON object per line, and their reading. Each line
// is whole or it is nothing: a line cut short by a crash or a power loss is left out, so a
// journal is read up to its last whole line.
//
//   {"journal":"parvel-run","version":1,"pause":2,"options":{...}}   the run's start
//   {"row":0,"number":"+4477...","message":"...","status":""}         one per row, in order
//   {"send":0,"port":"/dev/ttyUSB0"}                                  handed to the phone
//   {"done":0,"port":"/dev/ttyUSB0","status":"Message sent successfully."}
class RunJournalFormat {
public:
    static QByteArray headerLine(const SendingOptions& options, int pauseSeconds);
    static QByteArray rowLine(int index, const QString& number, const QString& message,
                              const QString& status);
    static QByteArray sendLine(int index, const QString& port);
    static QByteArray outcomeLine(int index, const QString& port, const QString& status);

    // Never fails: a text that is not a journal gives contents that are not valid.
    static JournalContents parse(const QByteArray& bytes);
};
