/*
 * Tests SpreadsheetWriter by writing workbooks into a temporary folder and reading them back
 * through OpenpyxlSheet, comparing each cell's type, text and number format. Two plain tests check
 * the static helpers that decide which text becomes a number cell and how columns are named. The
 * fixture tests cover mixed values, ragged and wide rows, and failed writes that must leave the
 * previous file untouched. A last test checks the progress callback.
 */
#include "spreadsheets/SpreadsheetWriter.h"
#include "support/BlockedWrites.h"
#include "support/OpenpyxlReadBack.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Cell = OpenpyxlSheet::Cell;

// A message of exactly 1600 characters with line feeds, as long as a message may be.
QString longMessage() {
    // Appends numbered lines until there are at least 1600 characters, then cuts to exactly 1600,
    // so the last line may stop mid-word.
    QString text;
    for (int line = 0; text.size() < 1600; ++line)
        text += QStringLiteral("Line %1 of the notice, with its own words.\n").arg(line);
    return text.left(1600);
}

// Right-to-left text with Arabic-Indic digits, expected back as a string with every character
// kept.
const QString Arabic = QString::fromUtf8("مرحبا، موعدك غدا الساعة ١٠");
// Both emoji lie outside the Basic Multilingual Plane, so QString holds each as a UTF-16 surrogate
// pair.
const QString Emoji = QString::fromUtf8("See you there 👍🎉 ok");

class SpreadsheetWriterTest : public ::testing::Test {
protected:
    // Each test gets its own folder, removed when the fixture is destroyed.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// A value qualifies only in plain decimal form. That means an optional minus, no needless leading
// or trailing zero, no exponent, separator or spaces, ASCII digits only and at most 15 digits,
// since anything else would read back as different text.
TEST(SpreadsheetWriterNumbers, OnlyValuesShownBackExactlyBecomeNumberCells) {
    const struct {
        const char* value;
        bool number;
    } cases[] = {
        {"0", true},
        {"42", true},
        {"-17", true},
        {"3.14", true},
        {"-0.25", true},
        {"123456789012345", true}, // 15 digits
        {"447700900123", true},
        {"007", false},                  // a leading zero would be lost
        {"1234567890123456", false},     // 16 digits: spreadsheets keep 15
        {"12345678901234567890", false}, // 20 digits
        {"+447700900123", false},
        {"1.50", false}, // the trailing zero would be lost
        {"-0", false},
        {"0.0", false},
        {".5", false},
        {"5.", false},
        {"1e5", false},
        {"0.00001", false}, // stored as 1E-05
        {"1,000", false},
        {" 42", false},
        {"42 ", false},
        {"", false},
        {"-", false},
        {"1.2.3", false},
        {"inf", false},
        {"nan", false},
        {"\u0661\u0662", false}, // Arabic-Indic digits
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpreadsheetWriter::isNumberCell(QString::fromUtf8(c.value)), c.number) << c.value;
}

// Column 1 is A, and names count in base 26 with no zero digit. So 27 = 1×26 + 1 gives AA, 702 =
// 26×26 + 26 gives ZZ, and 16384 gives XFD; zero and negative numbers give an empty name.
TEST(SpreadsheetWriterNames, ColumnsAreNamedAsSpreadsheetsNameThem) {
    const struct {
        int column;
        const char* name;
    } cases[] = {{0, ""},     {-3, ""},     {1, "A"},      {2, "B"},   {26, "Z"},
                 {27, "AA"},  {28, "AB"},   {30, "AD"},    {52, "AZ"}, {53, "BA"},
                 {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
    for (const auto& c : cases)
        EXPECT_EQ(SpreadsheetWriter::ColumnIndexToName(c.column), QLatin1String(c.name))
            << c.column;
}

// Each value falls clearly on one side of isNumberCell: only 42, -0.25 and 3.14 come back as
// numbers. Everything else, numeric-looking text included, comes back as strings with the General
// format.
TEST_F(SpreadsheetWriterTest, EveryValueReadsBackAsWrittenWithItsCellType) {
    const QString message = longMessage();
    const SpreadsheetWriter::Table table = {
        {"Number", "Message", "Current Status", "Sent Status"},
        {"007", "12345678901234567890", "+447700900123", ""},
        {"42", message, Arabic, Emoji},
        {"-0.25", "1.50", "<b>50% off</b> & \"more\"", "a;b,c"},
        {"3.14", "tab\there", "0.00001", "1e5"},
    };
    const QString file = path("table.xlsx");
    ASSERT_TRUE(SpreadsheetWriter::WriteWorkbook(file, table));

    const OpenpyxlSheet sheet = OpenpyxlSheet::read(file);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(sheet.sheetNames.size(), 1);
    EXPECT_EQ(sheet.dimension, "A1:D5");
    ASSERT_EQ(sheet.rows.size(), 5);
    // Each expected cell is type, value and number format; the empty string is the only written
    // value that reads back as blank, and it carries the text format @.
    const QList<QList<Cell>> expected = {
        {{"s", "Number", "General"},
         {"s", "Message", "General"},
         {"s", "Current Status", "General"},
         {"s", "Sent Status", "General"}},
        {{"s", "007", "General"},
         {"s", "12345678901234567890", "General"},
         {"s", "+447700900123", "General"},
         {"blank", "", "@"}}, // an empty text cell
        {{"n", "42", "General"},
         {"s", message, "General"},
         {"s", Arabic, "General"},
         {"s", Emoji, "General"}},
        {{"n", "-0.25", "General"},
         {"s", "1.50", "General"},
         {"s", "<b>50% off</b> & \"more\"", "General"},
         {"s", "a;b,c", "General"}},
        {{"n", "3.14", "General"},
         {"s", "tab\there", "General"},
         {"s", "0.00001", "General"},
         {"s", "1e5", "General"}},
    };
    for (int r = 0; r < expected.size(); ++r) {
        ASSERT_EQ(sheet.rows.at(r).size(), expected.at(r).size()) << "row " << r + 1;
        for (int c = 0; c < expected.at(r).size(); ++c) {
            const Cell& got = sheet.rows.at(r).at(c);
            const Cell& want = expected.at(r).at(c);
            // Names the failing cell as a spreadsheet would, e.g. r = 1, c = 3 gives D2.
            const QString where =
                SpreadsheetWriter::ColumnIndexToName(c + 1) + QString::number(r + 1);
            EXPECT_EQ(got.type, want.type) << where.toStdString();
            EXPECT_EQ(got.value, want.value) << where.toStdString();
            EXPECT_EQ(got.numberFormat, want.numberFormat) << where.toStdString();
        }
    }
    // The 1600-character message must come back whole, line feeds included.
    EXPECT_EQ(sheet.rows.at(2).at(1).value.size(), 1600);
}

TEST_F(SpreadsheetWriterTest, RowsKeepTheirOwnLengthsAndWideSheetsNameTheirColumns) {
    QStringList wide;
    for (int c = 1; c <= 30; ++c)
        wide << QStringLiteral("t%1").arg(c);
    // Rows hold 2, 30, 1, 0 and 3 values. The 30-value row sets the dimension's last column to AD
    // (30 = 26 + 4), and the empty row still counts among the five.
    const SpreadsheetWriter::Table table = {{"a", "b"}, wide, {"only"}, {}, {"x", "y", "z"}};
    const QString file = path("ragged.xlsx");
    ASSERT_TRUE(SpreadsheetWriter::WriteWorkbook(file, table));

    const OpenpyxlSheet sheet = OpenpyxlSheet::read(file);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(sheet.dimension, "A1:AD5");
    ASSERT_EQ(sheet.rows.size(), 5);
    EXPECT_EQ(sheet.rows.at(1).at(29).value, "t30");
    EXPECT_EQ(sheet.rows.at(2).at(0).value, "only");
    EXPECT_EQ(sheet.rows.at(2).at(1).type, "blank");
    // Cells past a short row's end are not written, so they read back blank with General rather
    // than the @ of a written empty value.
    EXPECT_EQ(sheet.rows.at(2).at(1).numberFormat, "General"); // no cell at all
    EXPECT_EQ(sheet.rows.at(4).mid(0, 3).size(), 3);
    EXPECT_EQ(sheet.rows.at(4).at(2).value, "z");
}

// The old file must survive three kinds of failure: a value the library rejects, a write stopped
// by a file-size limit, and a folder that does not exist.
TEST_F(SpreadsheetWriterTest, AFailedWriteLeavesTheOldFileAndNoPartialFile) {
    const QString file = path("kept.xlsx");
    ASSERT_TRUE(SpreadsheetWriter::WriteWorkbook(file, {{"old"}}));
    const QByteArray before = TestSupport::readFile(file);

    // Spreadsheets hold at most 32767 characters in a cell: the library refuses the value.
    EXPECT_FALSE(SpreadsheetWriter::WriteWorkbook(file, {{"new"}, {QString(40000, u'x')}}));
    // Byte-for-byte equal, so the refused write left the existing file as it was.
    EXPECT_EQ(TestSupport::readFile(file), before);

    {
        // The block lasts only for this scope; the braces end it before the file and folder are
        // checked.
        const BlockedWrites blocked(BlockedWrites::Way::FileSizeLimit, m_dir.path());
        // Without an active block the write below could succeed and the check would prove nothing.
        ASSERT_TRUE(blocked.active());
        QStringList big;
        for (int i = 0; i < 2000; ++i)
            big << QStringLiteral("value %1 that takes room").arg(i);
        EXPECT_FALSE(SpreadsheetWriter::WriteWorkbook(file, {big, big}));
    }
    EXPECT_EQ(TestSupport::readFile(file), before);
    // Hidden files are listed too, so a leftover temporary file of any name would fail this check.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.xlsx"});

    // A missing parent folder makes the write return false.
    EXPECT_FALSE(SpreadsheetWriter::WriteWorkbook(path("no/such/folder/x.xlsx"), {{"a"}}));
}

// The callback must be called exactly three times, at 1000 and 2000 rows and once at 2500, each
// time with the total 2500.
TEST_F(SpreadsheetWriterTest, ProgressCountsTheRowsUpToTheTotal) {
    SpreadsheetWriter::Table table;
    for (int i = 0; i < 2500; ++i)
        table << QStringList{QString::number(i), QStringLiteral("row")};
    QList<qsizetype> seen;
    ASSERT_TRUE(SpreadsheetWriter::WriteWorkbook(path("progress.xlsx"), table,
                                                 [&](qsizetype done, qsizetype total) {
                                                     EXPECT_EQ(total, 2500);
                                                     seen << done;
                                                 }));
    EXPECT_EQ(seen, (QList<qsizetype>{1000, 2000, 2500}));
}

} // namespace
