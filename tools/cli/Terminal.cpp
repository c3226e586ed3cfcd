#include "Terminal.h"

#include "common/StringHelpers.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex s_lock;

void write(std::FILE* stream, const QString& line) {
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
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    err(QStringLiteral("parvel-cli: ") + shown);
}

QString Terminal::counted(qsizetype count, const QString& noun) {
    return QStringLiteral("%1 %2%3").arg(count).arg(noun,
                                                    count == 1 ? QString() : QStringLiteral("s"));
}
