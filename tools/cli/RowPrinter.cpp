/*
 * Writes one run row to standard output, either as a compact JSON object or as a tab-separated
 * line. The message field of that line is escaped, so the line stays a single line with exactly
 * four fields.
 */
#include "RowPrinter.h"

#include "Terminal.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Backslashes are doubled first, so a literal backslash followed by "n" stays distinct from an
// escaped line break.
QString escapedForLine(QString text) {
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return text;
}

} // namespace

void RowPrinter::print(const SendingRow& row, bool json) {
    if (json) {
        const QJsonObject object{{QStringLiteral("number"), row.Number},
                                 {QStringLiteral("message"), row.Message},
                                 {QStringLiteral("port"), row.UsePort},
                                 {QStringLiteral("status"), row.Status}};
        Terminal::out(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    } else {
        // Only the message is escaped; the number, port and status go out as they are.
        Terminal::out(
            QStringList{row.Number, row.UsePort, row.Status, escapedForLine(row.Message)}.join(
                QLatin1Char('\t')));
    }
}
