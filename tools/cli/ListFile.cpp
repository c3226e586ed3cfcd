/*
 * Loads the recipient list for `run` and `export`. A plain number file goes through the app's own
 * threaded loader, with a wait until it finishes. A CSV of number,message lines is parsed here and
 * each number is passed to the recipients' admission.
 */
#include "ListFile.h"

#include "EventWait.h"
#include "MessageArguments.h"
#include "Terminal.h"
#include "app/ParvelAppDelegate.h"
#include "recipients/Recipients.h"
#include "recipients/TextFileDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QStringList ListExtensions = {QStringLiteral("txt"), QStringLiteral("csv"),
                                    QStringLiteral("rtf")};

// "text" in quotes, with doubled quotes inside, becomes text; anything else stays as it is.
QString unquoted(const QString& field) {
    // Trimming is used only to detect the quotes; an unquoted field comes back untrimmed. For
    // example, ` "a ""b"" c" ` becomes `a "b" c`. The size check keeps a lone `"` as it is.
    const QString trimmed = field.trimmed();
    if (trimmed.size() < 2 || !trimmed.startsWith(QLatin1Char('"')) ||
        !trimmed.endsWith(QLatin1Char('"')))
        return field;
    QString text = trimmed.mid(1, trimmed.size() - 2);
    text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return text;
}

} // namespace

bool ListFile::isListFile(const QString& path) {
    return ListExtensions.contains(QFileInfo(path).suffix().toLower());
}

void ListFile::loadNumbers(ParvelAppDelegate& app, const QString& path) {
    app.Load_NUM_Thread(path);
    // The loading predicate is checked again on each changed() signal until the app reports the
    // load is over.
    EventWait::until(&app, SIGNAL(changed()), [&app] { return !app.isLoadingNumbers(); });
}

QString ListFile::loadNumbersWithMessages(Recipients& recipients, const QString& path,
                                          bool unicode) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    const std::optional<QString> text = TextFileDecoder::decode(file.readAll());
    if (!text)
        return QStringLiteral("%1 is not text in an encoding Parvel can read").arg(path);

    // Compiled once. CRLF is listed first so it counts as one break rather than two.
    static const QRegularExpression LineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text->split(LineBreak);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.trimmed().isEmpty())
            continue;
        // Only the first comma splits the line, so `+123,"Hi, you"` gives the number +123 and the
        // message `Hi, you`. A line without a comma is a number with an empty message.
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        const QString number = unquoted(comma < 0 ? line : line.left(comma)).trimmed();
        const QString message = comma < 0 ? QString() : unquoted(line.mid(comma + 1));
        // Line numbers are 1-based and include blank lines, so they match what an editor shows.
        const QString where = QStringLiteral("%1 line %2").arg(path).arg(i + 1);
        if (!message.isEmpty()) {
            const QString problem = MessageArguments::textProblem(
                QStringLiteral("the message of ") + where, message, unicode);
            // The first bad message ends the load with its problem; numbers from earlier lines are
            // already inserted.
            if (!problem.isEmpty())
                return problem;
        }
        if (!recipients.Insert_Admitted_Number(number, message))
            Terminal::note(QStringLiteral("%1: \"%2\" left out (not a number that can be sent, "
                                          "or a duplicate or excluded number)")
                               .arg(where, number));
    }
    // The list count is updated once, after every line has been inserted.
    recipients.Update_List_Count();
    return QString();
}
