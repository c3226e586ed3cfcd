#pragma once

#include <QString>

// Lines for the terminal: results on standard output, everything else (alerts, questions,
// progress, errors) on standard error. Safe from any thread; each line is written whole.
class Terminal {
public:
    static void out(const QString& line);
    static void err(const QString& line);
    // "parvel-cli: " in front of the text, its line breaks indented.
    static void note(const QString& text);
    // "1 row", "2 rows": a count with its noun in the right number.
    static QString counted(qsizetype count, const QString& noun);
    // One line from standard input, not echoed when it is a terminal; "" at its end.
    static QString readSecret();
};
