/*
 * Tests the journal that records a sending run line by line, so that an interrupted run can be
 * resumed. `RunJournalFormat` builds the header, row, send and outcome lines, and `parse` reads
 * them back. It marks rows whose send has no outcome as "Unknown (interrupted)", counts lines it
 * could not use, and reports `wholeLength`, which is where the last complete line ends.
 * `RunJournal` writes those lines to the data folder with `begin` or `resume`, `inFlight`,
 * `outcome`, `close` and `finish`. Through `resume`, a resumed run's row indexes map onto the
 * journal's rows.
 */
#include "sending/RunJournal.h"
#include "sending/RunJournalFormat.h"
#include "sending/SendingOptions.h"
#include "sending/SendingRow.h"
#include "support/BlockedWrites.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString Sent = "Message sent successfully.";
const QString Unknown = "Unknown (interrupted)";

QByteArray header() {
    SendingOptions options;
    options.flash = true;
    options.delayedDelivery = true;
    options.delayedCountText = "15";
    options.delayedTimeText = " 2  Minutes";
    // The options here are ones the parse test later expects to read back from the header.
    return RunJournalFormat::headerLine(options, 2);
}

// Four rows: the third excluded before the run began.
QByteArray fourRows() {
    // Messages with a newline, a tab and non-ASCII text check that a row line keeps its message
    // whole within one journal line.
    return header() + RunJournalFormat::rowLine(0, "+447700900001", "Hello\nthere", "") +
           RunJournalFormat::rowLine(1, "+447700900002", "Grüße\t☺", "") +
           RunJournalFormat::rowLine(2, "+447700900003", "Hi", "Excluded.") +
           RunJournalFormat::rowLine(3, "+447700900004", "Hi", "");
}

QStringList shownStatuses(const JournalContents& contents) {
    QStringList statuses;
    for (int i = 0; i < contents.rows.size(); ++i)
        statuses << contents.shownStatus(i);
    return statuses;
}

struct Case {
    const char* name;
    QByteArray bytes;
    bool valid;
    QStringList statuses; // one per row read
    int damagedLines;
};

// A journal is valid only if its header line is complete. Any line after the header that is cut
// off, unreadable, about a row that does not exist, or out of order counts in `damagedLines` and
// is passed over.
TEST(RunJournalFormat, ReadsOutcomesAndStopsAtTheLastWholeLine) {
    const QByteArray rows = fourRows();
    const QByteArray sent0 = RunJournalFormat::sendLine(0, "/dev/ttyUSB0") +
                             RunJournalFormat::outcomeLine(0, "/dev/ttyUSB0", Sent);
    const QByteArray inFlight1 = RunJournalFormat::sendLine(1, "/dev/ttyUSB1");
    const QByteArray done1 = RunJournalFormat::outcomeLine(1, "/dev/ttyUSB1", "ERROR");
    const Case cases[] = {
        {"rows only", rows, true, {"", "", "Excluded.", ""}, 0},
        {"one sent, one in flight",
         rows + sent0 + inFlight1,
         true,
         {Sent, Unknown, "Excluded.", ""},
         0},
        {"a failure is an outcome too",
         rows + sent0 + inFlight1 + done1,
         true,
         {Sent, "ERROR", "Excluded.", ""},
         0},
        // Power lost while the outcome was written: the row stays in doubt.
        {"outcome cut mid-line",
         rows + sent0 + inFlight1 + done1.left(done1.size() - 9),
         true,
         {Sent, Unknown, "Excluded.", ""},
         1},
        {"send line cut mid-line",
         rows + sent0 + inFlight1.left(10),
         true,
         {Sent, "", "Excluded.", ""},
         1},
        {"last row cut mid-line", rows.left(rows.size() - 5), true, {"", "", "Excluded."}, 1},
        {"header cut mid-line", header().left(20), false, {}, 1},
        // A line spoilt in the middle is passed over; what follows still counts.
        {"garbage line in the middle",
         rows + "\x01\x02{not json\n" + sent0,
         true,
         {Sent, "", "Excluded.", ""},
         1},
        {"outcome of a row that does not exist",
         rows + RunJournalFormat::outcomeLine(7, "/dev/ttyUSB0", Sent),
         true,
         {"", "", "Excluded.", ""},
         1},
        {"rows out of order",
         header() + RunJournalFormat::rowLine(1, "+447700900002", "x", ""),
         true,
         {},
         1},
        {"not a journal", "Number,Message\n+447700900001,Hello\n", false, {}, 0},
        {"empty file", "", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Status of each row after parsing.
        const JournalContents contents = RunJournalFormat::parse(c.bytes);
        EXPECT_EQ(contents.valid, c.valid);
        if (!c.valid)
            continue;
        EXPECT_EQ(shownStatuses(contents), c.statuses);
        EXPECT_EQ(contents.damagedLines, c.damagedLines);
        // Whole lines end exactly where the next write may begin.
        EXPECT_EQ(c.bytes.at(contents.wholeLength - 1), '\n');
    }
}

// Besides statuses, the parse keeps each row's message text and the run's options, and it counts
// what the resume question needs.
TEST(RunJournalFormat, KeepsMessagesOptionsAndCounts) {
    const JournalContents contents = RunJournalFormat::parse(
        fourRows() + RunJournalFormat::sendLine(0, "p") +
        RunJournalFormat::outcomeLine(0, "p", Sent) + RunJournalFormat::sendLine(1, "p"));
    ASSERT_TRUE(contents.valid);
    EXPECT_EQ(contents.rows.at(0).message, "Hello\nthere");
    EXPECT_EQ(contents.rows.at(1).message, "Grüße\t☺");
    EXPECT_TRUE(contents.options.flash);
    EXPECT_TRUE(contents.options.delayedDelivery);
    EXPECT_EQ(contents.options.delayedTimeText, " 2  Minutes");
    // Row 0 was sent and row 1 is in doubt, so `accountedCount` counts both: 2 of the 3 messages.
    EXPECT_EQ(contents.messageCount(), 3); // the excluded row was never to be sent
    EXPECT_EQ(contents.accountedCount(), 2);
    // The flag says whether the in-doubt row is sent again. Without it, only row 3 is left; with
    // it, rows 1 and 3.
    EXPECT_EQ(contents.rowsToSend(false), QList<int>{3});
    EXPECT_EQ(contents.rowsToSend(true), (QList<int>{1, 3}));
    EXPECT_EQ(contents.unknownRows(), QList<int>{1});
    EXPECT_EQ(contents.resumeQuestion(), "A sending run was interrupted after 2 of 3 messages. "
                                         "Send the remaining 1 messages now?");
}

// A resumed run appends to the journal it goes on with: a line the crash cut short must not
// swallow the first line written after it, and the resumed run's rows map to the journal's.
TEST(RunJournal, ResumeDropsACutLineAndWritesToTheJournalRows) {
    QTemporaryDir home;
    const DataFolder folder(home.path());
    QList<SendingRow> rows;
    for (int i = 0; i < 4; ++i) {
        SendingRow row;
        row.Number = QStringLiteral("+4477009000%1").arg(i);
        row.Message = "Hi";
        rows.append(row);
    }
    {
        RunJournal journal;
        // The last argument of `begin` goes into the header unchanged.
        ASSERT_TRUE(journal.begin(folder, rows, SendingOptions(), 0));
        journal.inFlight(0, "p");
        journal.outcome(0, "p", Sent);
        journal.inFlight(1, "p");
        journal.close();
    }
    QFile file(RunJournal::path(folder));
    ASSERT_TRUE(file.open(QIODevice::Append));
    // Twelve bytes of an outcome line with no newline is what a crash in mid-write leaves behind.
    file.write(RunJournalFormat::outcomeLine(1, "p", Sent).left(12)); // the crash
    file.close();

    const JournalContents interrupted = RunJournal::read(folder);
    // Row 1 is in doubt and left out, so the resumed run sends journal rows 2 and 3.
    ASSERT_EQ(interrupted.rowsToSend(false), (QList<int>{2, 3}));
    RunJournal resumed;
    // `resume` continues from `wholeLength`, so the cut bytes are dropped. The list maps each
    // resumed row to its journal row.
    ASSERT_TRUE(resumed.resume(folder, interrupted.wholeLength, {2, 3}));
    resumed.inFlight(1, "q"); // the resumed run's second row is journal row 3
    resumed.outcome(1, "q", "ERROR");
    resumed.close();

    const JournalContents after = RunJournal::read(folder);
    // No damaged lines means the cut fragment did not join onto the next line written.
    EXPECT_EQ(after.damagedLines, 0);
    EXPECT_EQ(shownStatuses(after), (QStringList{Sent, Unknown, "", "ERROR"}));
    EXPECT_EQ(after.rows.at(3).port, "q");

    resumed.finish(); // closed already: the journal of an unfinished run stays
    EXPECT_TRUE(QFile::exists(RunJournal::path(folder)));
    RunJournal last;
    // This resume is never closed, so `finish` deletes the file even though row 2 was never sent.
    ASSERT_TRUE(last.resume(folder, after.wholeLength, {2}));
    last.finish();
    EXPECT_FALSE(QFile::exists(RunJournal::path(folder)));
}

// Writes are blocked while the journal is open. Each failed write must leave no partial line, or
// the first line written once there is room again would be joined to the fragment and lost.
TEST(RunJournal, AFullDiskLeavesNoPartLineToSwallowTheNextOne) {
    QTemporaryDir home;
    const DataFolder folder(home.path());
    QList<SendingRow> rows;
    for (int i = 0; i < 8; ++i) {
        SendingRow row;
        row.Number = QStringLiteral("+4477009000%1").arg(i);
        row.Message = "Hi";
        rows.append(row);
    }
    RunJournal journal;
    ASSERT_TRUE(journal.begin(folder, rows, SendingOptions(), 2));
    // The header and eight row lines must fit under the limit, so that the blocked writes hit the
    // following send and outcome lines.
    ASSERT_LT(QFileInfo(RunJournal::path(folder)).size(), qint64(BlockedWrites::SizeLimit));
    {
        // The disk fills up in the middle of some line.
        const BlockedWrites full(BlockedWrites::Way::FileSizeLimit, home.path());
        ASSERT_TRUE(full.active());
        for (int i = 0; i < 7; ++i) {
            journal.inFlight(i, "/dev/ttyUSB0");
            journal.outcome(i, "/dev/ttyUSB0", Sent);
        }
    }
    // Room again: the next line is read whole.
    journal.inFlight(7, "/dev/ttyUSB0");
    journal.close();

    const JournalContents contents = RunJournal::read(folder);
    EXPECT_EQ(contents.damagedLines, 0);
    EXPECT_EQ(contents.shownStatus(7), Unknown);
    // The size stays within 100 bytes over the limit: the blocked lines add nothing beyond the
    // limit, and only the one send line written afterwards is added.
    EXPECT_LE(QFileInfo(RunJournal::path(folder)).size(), qint64(BlockedWrites::SizeLimit) + 100);
}

} // namespace
