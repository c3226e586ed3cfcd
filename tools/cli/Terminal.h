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
    // One line from standard input, not echoed when it is a terminal; "" at its end.
    static QString readSecret();
};
