/*
 * Implements `parvel-cli journal`. It reads the journal from the default data folder. With
 * --discard it deletes the journal; otherwise it prints the journal's rows in three groups
 * followed by a one-line summary.
 */
#include "JournalCommand.h"

#include "CommandLine.h"
#include "RowPrinter.h"
#include "Terminal.h"
#include "sending/RunJournal.h"

namespace {

const QString Description = QStringLiteral(
    "Shows what an interrupted sending run left in the data folder's journal: first the rows "
    "whose message went to a phone without an answer (\"Unknown (interrupted)\": they may have "
    "been delivered, and 'run --resume' sends them again only with --include-unknown), then the "
    "rows still to send, then the rows with an outcome; one line per row (number, device, "
    "status, message, separated by tabs; with --json one object per row) and a summary.\n"
    "--discard deletes the journal: its remaining rows are then never sent.\n"
    "Exit status: 0 when there is an interrupted run, 1 when there is none.");

// Converts a journal row into the SendingRow that RowPrinter takes. The status is the journal's
// shown status for that row, not a field of the row itself.
SendingRow shown(const JournalContents& contents, int index) {
    const JournalContents::Row& row = contents.rows.at(index);
    SendingRow printed;
    printed.Number = row.number;
    printed.Message = row.message;
    printed.UsePort = row.port;
    printed.Status = contents.shownStatus(index);
    return printed;
}

// An empty group prints nothing, not even its title. Titles are left out in JSON mode so standard
// output holds only row objects.
void printGroup(const JournalContents& contents, const QString& title, const QList<int>& rows,
                bool json) {
    if (rows.isEmpty())
        return;
    if (!json)
        Terminal::out(title + QLatin1Char(':'));
    for (const int index : rows)
        RowPrinter::print(shown(contents, index), json);
}

} // namespace

int JournalCommand::run(const QStringList& args) {
    CommandLine line(QStringLiteral("journal"), QStringLiteral("journal [--json] [--discard]"),
                     Description);
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("One JSON object per row: number, message, "
                                                 "port, status."));
    const QCommandLineOption discard(QStringLiteral("discard"),
                                     QStringLiteral("Delete the interrupted run's journal."));
    line.addOptions({json, discard});
    if (const auto exit = line.parse(args))
        return *exit;

    const DataFolder folder(DataFolder::defaultApplicationFolder());
    const JournalContents contents = RunJournal::read(folder);
    // With no valid journal, even --discard ends here with status 1, after telling the user there
    // is no interrupted run.
    if (!contents.valid) {
        Terminal::note(QStringLiteral("no interrupted run"));
        return CommandLine::Failure;
    }
    if (line.isSet(discard)) {
        if (!RunJournal::discard(folder)) {
            Terminal::note(QStringLiteral("cannot delete ") + RunJournal::path(folder));
            return CommandLine::Failure;
        }
        Terminal::note(QStringLiteral("the interrupted run's journal is deleted"));
        return CommandLine::Success;
    }
    const QList<int> unknown = contents.unknownRows();
    const QList<int> toSend = contents.rowsToSend(false);
    QList<int> finished;
    // The finished group holds rows with a non-empty shown status, excluding the unknown rows
    // already listed first.
    for (int i = 0; i < contents.rows.size(); ++i) {
        if (!contents.shownStatus(i).isEmpty() && !unknown.contains(i))
            finished << i;
    }
    const bool asJson = line.isSet(json);
    printGroup(contents, JournalContents::UnknownStatus, unknown, asJson);
    printGroup(contents, QStringLiteral("Still to send"), toSend, asJson);
    printGroup(contents, QStringLiteral("With an outcome"), finished, asJson);
    QString summary = QStringLiteral("interrupted run: %1 of %2 messages accounted for, %3 "
                                     "still to send, %4 unknown (interrupted)")
                          .arg(contents.accountedCount())
                          .arg(contents.messageCount())
                          .arg(toSend.size())
                          .arg(unknown.size());
    // The summary names how many lines could not be read when the journal had damaged lines.
    if (contents.damagedLines > 0)
        summary += QStringLiteral("; the journal was read up to its last whole line (%1 "
                                  "unreadable)")
                       .arg(Terminal::counted(contents.damagedLines, QStringLiteral("line")));
    // In JSON mode the summary goes to standard error so standard output stays parseable one
    // object per line.
    if (asJson)
        Terminal::err(summary);
    else
        Terminal::out(summary);
    // A valid journal gives status 0 even when nothing is left to send.
    return CommandLine::Success;
}
