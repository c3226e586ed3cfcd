/*
 * Writes whole lines to standard output or standard error under one mutex and flushes each, so
 * lines from different threads never interleave. note adds the tool's prefix and indents
 * continuation lines, counted puts the noun in the plural, and readSecret reads one line with echo
 * turned off when standard input is a terminal.
 */
#include "Terminal.h"

#include "common/StringHelpers.h"

#include <cstdio>
#include <mutex>

#include <termios.h>
#include <unistd.h>

namespace {

std::mutex s_lock;

void write(std::FILE* stream, const QString& line) {
    // The newline is appended before locking, so each line goes out in one fwrite.
    const QByteArray bytes = line.toUtf8() + '\n';
    const std::lock_guard lock(s_lock);
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void Terminal::out(const QString& line) {
    write(stdout, line);
}

void Terminal::err(const QString& line) {
    write(stderr, line);
}

void Terminal::note(const QString& text) {
    QString shown = Trim_Str(text);
    // CRLF is reduced to LF first, so "a\r\nb" becomes "parvel-cli: a", then a line of four spaces
    // and "b".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    err(QStringLiteral("parvel-cli: ") + shown);
}

QString Terminal::counted(qsizetype count, const QString& noun) {
    // A count of 1 gets no "s": (1, "row") gives "1 row", and (0, "row") gives "0 rows".
    return QStringLiteral("%1 %2%3").arg(count).arg(noun,
                                                    count == 1 ? QString() : QStringLiteral("s"));
}

QString Terminal::readSecret() {
    // Echo off only while the line is typed; the user's own settings come back afterwards.
    termios saved{};
    // Echo is changed only when standard input is a terminal whose settings could be read; piped
    // input is read unchanged.
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    QByteArray line;
    // Reading stops at a newline or at the end of input; the newline itself is not kept.
    for (int c = std::fgetc(stdin); c != EOF && c != '\n'; c = std::fgetc(stdin))
        line += char(c);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        err(QString()); // the line end the user typed was not echoed
    }
    return QString::fromLocal8Bit(line).trimmed();
}
