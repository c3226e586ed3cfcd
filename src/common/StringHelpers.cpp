/*
 * Safe text utilities: clamped substring functions, trimming, number cleaning, file deletion, and
 * thin wrappers over the UI services and the diagnostic log. Out-of-range counts give the whole
 * string or an empty one, as each function defines, rather than failing.
 */
#include "common/StringHelpers.h"

#include "common/DiagnosticLog.h"
#include "common/UiServices.h"

#include <QFile>
#include <QFileInfo>

namespace {

// White space, line breaks, control and format characters: all of them are trimmed together,
// so that trimming a trimmed text changes nothing.
bool isTrimmed(QChar c) {
    // Includes the byte-order mark and zero-width space, which QChar::isSpace alone would miss.
    const auto category = c.category();
    return c.isSpace() || category == QChar::Other_Control || category == QChar::Other_Format;
}

bool contains(const QString& text, const QString& sub, Qt::CaseSensitivity cs) {
    // QString::contains returns true for an empty needle; this returns false instead.
    if (text.isEmpty() || sub.isEmpty())
        return false;
    return text.contains(sub, cs);
}

} // namespace

bool Find_Str(const QString& text, const QString& sub) {
    return contains(text, sub, Qt::CaseSensitive);
}

bool Find_Str_Case_Insensitive(const QString& text, const QString& sub) {
    return contains(text, sub, Qt::CaseInsensitive);
}

QString Trim_Str(const QString& s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    // Both ends are scanned with indexes and a single mid call copies the result; an all-trimmable
    // text yields an empty string.
    while (begin < end && isTrimmed(s.at(begin)))
        ++begin;
    while (end > begin && isTrimmed(s.at(end - 1)))
        --end;
    return s.mid(begin, end - begin);
}

QString Left_Str(const QString& s, qsizetype n) {
    if (n < 0)
        n = 0;
    // Clamps: a negative n gives an empty string, and an n past the end gives the whole text.
    return n >= s.size() ? s : s.left(n);
}

QString Left_Or_Empty(const QString& s, qsizetype n) {
    // Unlike Left_Str, an out-of-range n gives an empty string.
    if (n < 0 || n > s.size())
        return QString();
    return s.left(n);
}

QString Mid_Str(const QString& s, qsizetype n) {
    if (n < 0 || n > s.size())
        return QString();
    return s.mid(n);
}

QString Right_Str(const QString& s, qsizetype n) {
    if (n < 0)
        n = 0;
    return n >= s.size() ? s : s.right(n);
}

QString Replace_Str(const QString& s, const QString& a, const QString& b) {
    // An empty pattern would insert b between every character, so the text is returned unchanged
    // instead.
    if (a.isEmpty())
        return s;
    QString result = s;
    return result.replace(a, b);
}

QString Clean_Number(const QString& s) {
    QString cleaned = s;
    cleaned.remove(QLatin1Char('-'));
    cleaned.remove(QLatin1Char(' '));
    return Trim_Str(cleaned);
}

bool Delete_File(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // Folders and missing paths return false without logging; only a failed removal is logged.
    if (!info.exists() || info.isDir())
        return false;
    QFile file(path);
    if (!file.remove()) {
        Log_Exception(QStringLiteral("Delete_File %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

void Show_Alert(const QString& msg) {
    // The leading line break is added here for every alert.
    UiServices::instance().alert(QStringLiteral("\n") + msg);
}

bool Ask_Yes_No(const QString& msg) {
    return UiServices::instance().askYesNo(msg);
}

void Log_Exception(const QString& text) {
    DiagnosticLog::instance().write(QStringLiteral("NSLOG : ") + text);
}
