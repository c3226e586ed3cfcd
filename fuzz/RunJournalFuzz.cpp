// A sending run's journal as a crash, a power loss or a damaged disk may leave it: any bytes.
// Whatever is read must be self-consistent (a row still to send has no outcome, an unknown row
// went to a phone), a cut tail must never change what the whole lines said, and writing the
// contents out again as a journal must read back the same.
#include "sending/RunJournalFormat.h"
#include "sending/SendingOptions.h"
#include "support/FuzzSetup.h"

namespace {

// Compares only the per-row fields, in order. Options, pause and damaged-line counts are left out,
// so the header is checked on its own further down.
bool sameRows(const JournalContents& a, const JournalContents& b) {
    if (a.rows.size() != b.rows.size())
        return false;
    for (qsizetype i = 0; i < a.rows.size(); ++i) {
        const JournalContents::Row& x = a.rows[i];
        const JournalContents::Row& y = b.rows[i];
        if (x.number != y.number || x.message != y.message || x.initialStatus != y.initialStatus ||
            x.outcome != y.outcome || x.port != y.port || x.inFlight != y.inFlight)
            return false;
    }
    return true;
}

// Rebuilds a journal from parsed contents. It writes the header, then one row line for every row
// by its index, then for each row a send line if it is in flight and an outcome line if it has
// one. The send line comes before the outcome line.
QByteArray written(const JournalContents& contents) {
    QByteArray bytes = RunJournalFormat::headerLine(contents.options, contents.pauseSeconds);
    for (qsizetype i = 0; i < contents.rows.size(); ++i) {
        const JournalContents::Row& row = contents.rows[i];
        bytes += RunJournalFormat::rowLine(int(i), row.number, row.message, row.initialStatus);
    }
    for (qsizetype i = 0; i < contents.rows.size(); ++i) {
        const JournalContents::Row& row = contents.rows[i];
        if (row.inFlight)
            bytes += RunJournalFormat::sendLine(int(i), row.port);
        if (!row.outcome.isEmpty())
            bytes += RunJournalFormat::outcomeLine(int(i), row.port, row.outcome);
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup::scratchFolder();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const JournalContents contents = RunJournalFormat::parse(bytes);
    // wholeLength is the length of the prefix made of complete lines. It must lie between 0 and
    // the input's size even when the input is invalid.
    FuzzSetup::check(contents.wholeLength >= 0 && contents.wholeLength <= bytes.size(),
                     "the whole lines end inside the journal");
    // The remaining invariants only concern a journal the parser accepted.
    if (!contents.valid)
        return 0;

    FuzzSetup::check(contents.accountedCount() <= contents.messageCount(),
                     "no more rows are accounted for than there are messages");
    // rowsToSend(false) leaves out the unknown rows, and rowsToSend(true) adds them back. With 10
    // messages of which 7 are accounted for, the checks below demand 3 rows to send. If one
    // further row is unknown, rowsToSend(true) must give 4.
    const QList<int> toSend = contents.rowsToSend(false);
    const QList<int> unknown = contents.unknownRows();
    for (const int index : toSend)
        FuzzSetup::check(contents.shownStatus(index).isEmpty(), "a row to send has no result");
    for (const int index : unknown) {
        FuzzSetup::check(contents.rows[index].inFlight && contents.rows[index].outcome.isEmpty(),
                         "an unknown row went to a phone and has no outcome");
        FuzzSetup::check(!toSend.contains(index), "an unknown row is not sent again unasked");
    }
    FuzzSetup::check(contents.rowsToSend(true).size() == toSend.size() + unknown.size(),
                     "asking for the unknown rows adds exactly them");
    FuzzSetup::check(contents.messageCount() - contents.accountedCount() == toSend.size(),
                     "the rows to send are the messages not accounted for");

    // Parsing only the complete lines must give the same rows, so a torn last line can neither add
    // a row nor alter one.
    const JournalContents whole = RunJournalFormat::parse(bytes.left(contents.wholeLength));
    FuzzSetup::check(whole.valid && sameRows(whole, contents),
                     "the cut tail of a journal changes nothing the whole lines said");

    // A round trip through written() and parse() must lose nothing and produce no damaged line.
    const QByteArray again = written(contents);
    const JournalContents reread = RunJournalFormat::parse(again);
    FuzzSetup::check(reread.valid && reread.damagedLines == 0 && sameRows(reread, contents),
                     "a journal written from what was read reads back the same");
    // sameRows ignores the run's options. They are compared through their serialised header lines
    // rather than field by field.
    FuzzSetup::check(RunJournalFormat::headerLine(reread.options, reread.pauseSeconds) ==
                         RunJournalFormat::headerLine(contents.options, contents.pauseSeconds),
                     "the run's options read back the same");
    return 0;
}
