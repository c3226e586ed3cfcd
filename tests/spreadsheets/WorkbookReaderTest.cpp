/*
 * Tests how WorkbookReader turns xlsx files into sheet names, title rows and tables of cell text.
 * Files come either from fixtures saved by spreadsheet programs, copied into a temporary folder
 * first, or from ReaderTestWorkbook packages that place one case per sheet. Each test opens a file
 * with ReadWorkbook and lists sheets with sheetNames. It then reads titles through
 * ReadData_only_column and rows through ReadData, both by sheet index in the workbook's order.
 */
#include "spreadsheets/WorkbookReader.h"
#include "ReaderTestWorkbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A fixture copied into the test's own folder, never read in place.
QString fixtureCopy(const QTemporaryDir& dir, const QString& name) {
    // Copying keeps the shared fixture untouched whatever the reader does with the file.
    const QString copy = dir.filePath(name);
    QFile::copy(QStringLiteral(PARVEL_TEST_FIXTURES "/xlsx/") + name, copy);
    return copy;
}

// Builds inline-string cells without r attributes, so the reader places each one after the
// previous; values go in unescaped.
QString cells(const QStringList& values) {
    QString xml;
    for (const QString& value : values)
        xml += QStringLiteral("<c t=\"inlineStr\"><is><t>%1</t></is></c>").arg(value);
    return xml;
}

class WorkbookReaderTest : public ::testing::Test {
protected:
    // Saves the workbook and opens it.
    void open(const ReaderTestWorkbook& workbook) {
        // Every call overwrites book.xlsx in the test's folder, so a loop can open one workbook
        // per case.
        ASSERT_TRUE(m_reader.ReadWorkbook(workbook.save(m_dir.filePath("book.xlsx"))))
            << m_reader.errorString().toStdString();
    }
    // Returns an empty table after recording the failure, so a test can go on and report further
    // mismatches.
    SheetTable table(int sheet) {
        const std::optional<SheetTable> read = m_reader.ReadData(sheet);
        EXPECT_TRUE(read) << m_reader.errorString().toStdString();
        return read.value_or(SheetTable{});
    }
    // Blank titles read as "Untitled Column n", with n counting columns from 1.
    QStringList titles(int sheet) {
        const std::optional<QStringList> read = m_reader.ReadData_only_column(sheet);
        EXPECT_TRUE(read) << m_reader.errorString().toStdString();
        return read.value_or(QStringList{});
    }

    QTemporaryDir m_dir;
    WorkbookReader m_reader;
};

// The title row counts among the 21 rows. Phone numbers such as 07700900000 and +447700901002 keep
// their leading zero and plus sign.
TEST_F(WorkbookReaderTest, ReadsTheContactsOfASpreadsheetProgram) {
    ASSERT_TRUE(m_reader.ReadWorkbook(fixtureCopy(m_dir, "contacts-libreoffice.xlsx")));
    EXPECT_EQ(m_reader.sheetNames(), QStringList{"contacts"});
    EXPECT_EQ(titles(0), (QStringList{"Name", "Mobile", "City", "Amount"}));
    const SheetTable contacts = table(0);
    EXPECT_EQ(contacts.width, 4);
    ASSERT_EQ(contacts.rows.size(), 21);
    EXPECT_EQ(contacts.rows[0], (QStringList{"Name", "Mobile", "City", "Amount"}));
    EXPECT_EQ(contacts.rows[1], (QStringList{"Ana", "07700900000", "London", "10"}));
    EXPECT_EQ(contacts.rows[3], (QStringList{"Çelik", "+447700901002", "Москва", "20"}));
    EXPECT_EQ(contacts.rows[4][2], "東京");
}

TEST_F(WorkbookReaderTest, ListsTwelveSheetsInTheWorkbooksOrderAndReadsTheChosenOne) {
    ASSERT_TRUE(m_reader.ReadWorkbook(fixtureCopy(m_dir, "twelve-sheets-libreoffice.xlsx")));
    QStringList expected;
    for (int team = 1; team <= 12; ++team)
        expected << QStringLiteral("Team %1").arg(team);
    EXPECT_EQ(m_reader.sheetNames(), expected);
    // Index 9 is the tenth sheet in the workbook's order, Team 10.
    const SheetTable team10 = table(9);
    ASSERT_EQ(team10.rows.size(), 4);
    EXPECT_EQ(team10.rows[1], (QStringList{"+447700910000", "Hello team 10, member 0"}));
}

// The same sheet written by two programs, in their two XML dialects (inline strings and
// absolute relationship targets; shared strings and relative ones), reads the same.
TEST_F(WorkbookReaderTest, ReadsThirtyColumnsAlikeFromBothDialects) {
    WorkbookReader other;
    // Both files are read, and the second one's rows are compared against the first one's below.
    ASSERT_TRUE(m_reader.ReadWorkbook(fixtureCopy(m_dir, "wide-30-columns-openpyxl.xlsx")));
    ASSERT_TRUE(other.ReadWorkbook(fixtureCopy(m_dir, "wide-30-columns-libreoffice.xlsx")));
    EXPECT_EQ(m_reader.sheetNames(), (QStringList{"Wide", "Second"}));
    EXPECT_EQ(other.sheetNames(), m_reader.sheetNames());

    const QStringList wideTitles = titles(0);
    ASSERT_EQ(wideTitles.size(), 30);
    EXPECT_EQ(wideTitles[0], "Col1");
    EXPECT_EQ(wideTitles[2], "Untitled Column 3"); // C1 is blank; D keeps its place
    EXPECT_EQ(wideTitles[3], "Col4");
    EXPECT_EQ(wideTitles[29], "Col30");

    const SheetTable wide = table(0);
    EXPECT_EQ(wide.width, 30);
    ASSERT_EQ(wide.rows.size(), 12); // rows 12 to 14 are absent
    // Absent rows are skipped, not filled, so rows[11] is sheet row 15.
    EXPECT_EQ(wide.rows[1][0], "447700900002");
    EXPECT_EQ(wide.rows[11][0], "447700900015");
    // Index 27 is column AB.
    EXPECT_EQ(wide.rows[11][27], "far right");
    EXPECT_EQ(other.ReadData(0)->rows, wide.rows);

    const SheetTable second = table(1);
    ASSERT_EQ(second.rows.size(), 3);
    // Markup-like text and quotes come back as plain text.
    EXPECT_EQ(second.rows[1][1], "Hello <b>&</b> \"quoted\"");
    EXPECT_EQ(second.rows[2][1], "Line one\nLine two");
    EXPECT_EQ(other.ReadData(1)->rows, second.rows);
}

// Sheets moved and deleted in a spreadsheet program keep their part names: the workbook's
// order and its relationships decide, not the numbers in the file names.
TEST_F(WorkbookReaderTest, ReadsEachSheetFromThePartItsRelationshipNames) {
    // The parts are named 3, 1 and 7 while the sheets stand 1, 2 and 3 in the workbook; each sheet
    // must still read its own row.
    open(ReaderTestWorkbook()
             .addSheet("Summary", "<row>" + cells({"summary"}) + "</row>", {}, "sheet3.xml")
             .addSheet("Contacts", "<row>" + cells({"contacts"}) + "</row>", {}, "sheet1.xml")
             .addSheet("Old", "<row>" + cells({"old"}) + "</row>", {}, "sheet7.xml"));
    EXPECT_EQ(m_reader.sheetNames(), (QStringList{"Summary", "Contacts", "Old"}));
    EXPECT_EQ(table(0).rows, (QList<QStringList>{{"summary"}}));
    EXPECT_EQ(table(1).rows, (QList<QStringList>{{"contacts"}}));
    EXPECT_EQ(table(2).rows, (QList<QStringList>{{"old"}}));
}

TEST_F(WorkbookReaderTest, GivesEachKindOfCellItsStoredText) {
    ReaderTestWorkbook workbook;
    // Shared string 0 is a phone number with a plus sign, and string 1 is rich text of two runs.
    workbook.setSharedStrings({
        "<t>+447700900001</t>",
        // Runs of a rich-text string join; the phonetic guide is not part of the text.
        "<r><rPr><b/></rPr><t>Dear </t></r><r><t xml:space=\"preserve\">cust omer</t></r>"
        "<rPh sb=\"0\" eb=\"1\"><t>ignored</t></rPh>",
    });
    // One cell of each kind: shared, inline, rich, numeric formula, string formula, formula
    // without a cached value, a styled date serial, boolean, exponent form, error and inline runs.
    workbook.addSheet("Cells", "<row r=\"1\">"
                               "<c r=\"A1\" t=\"s\"><v>0</v></c>"
                               "<c r=\"B1\" t=\"inlineStr\"><is><t>+447700900001</t></is></c>"
                               "<c r=\"C1\" t=\"s\"><v>1</v></c>"
                               "<c r=\"D1\"><f>SUM(E1:E2)</f><v>42</v></c>"
                               "<c r=\"E1\" t=\"str\"><f>A1&amp;\"x\"</f><v>+447700900001x</v></c>"
                               "<c r=\"F1\"><f>NOW()</f></c>"
                               "<c r=\"G1\" s=\"3\"><v>45292.5</v></c>"
                               "<c r=\"H1\" t=\"b\"><v>1</v></c>"
                               "<c r=\"I1\"><v>4.4770090000100001E+11</v></c>"
                               "<c r=\"J1\" t=\"e\"><v>#N/A</v></c>"
                               "<c r=\"K1\" t=\"inlineStr\"><is><r><t>in</t></r><r><t>line</t></r>"
                               "</is></c>"
                               "</row>");
    open(workbook);
    // Formulas give their cached value, or empty text when none is stored. Numbers, dates and
    // booleans keep the stored text, so G1 stays 45292.5 and I1 keeps its exponent form.
    EXPECT_EQ(
        table(0).rows.first(),
        (QStringList{"+447700900001", "+447700900001", "Dear cust omer", "42", "+447700900001x", "",
                     "45292.5", "1", "4.4770090000100001E+11", "#N/A", "inline"}));
}

TEST_F(WorkbookReaderTest, PlacesCellsByAnyColumnLettersOrAfterThePreviousCell) {
    // A cell without r goes right after the previous cell in its row, or to column A when it opens
    // the row. AB1 is index 27, so the next cell lands at 28.
    open(ReaderTestWorkbook().addSheet(
        "Places", "<row><c r=\"A1\" t=\"inlineStr\"><is><t>a</t></is></c>"
                  "<c r=\"AB1\" t=\"inlineStr\"><is><t>ab</t></is></c>"
                  "<c t=\"inlineStr\"><is><t>next to ab</t></is></c></row>"
                  "<row><c t=\"inlineStr\"><is><t>first</t></is></c><c><v>2</v></c>"
                  "<c r=\"XFD2\"><v>last</v></c></row>"));
    const SheetTable places = table(0);
    // XFD2 sets the width to 16384, and every row has it.
    ASSERT_EQ(places.width, 16384);
    EXPECT_EQ(places.rows[0][0], "a");
    EXPECT_EQ(places.rows[0][27], "ab");
    EXPECT_EQ(places.rows[0][28], "next to ab");
    EXPECT_EQ(places.rows[1][0], "first");
    EXPECT_EQ(places.rows[1][1], "2");
    EXPECT_EQ(places.rows[1][16383], "last");
}

// The width comes from the dimension when it is a range, widened so no value is lost, and
// from the widest row otherwise; every row and the titles have it.
TEST_F(WorkbookReaderTest, TakesTheWidthFromTheDimensionOrTheWidestRow) {
    // Titles in A1 and C1, with B1 absent.
    const QString titleAC = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a</t></is></c>"
                            "<c r=\"C1\" t=\"inlineStr\"><is><t>c</t></is></c></row>";
    // Row 5 reaches column D, wider than the title row.
    const QString wideLater = titleAC + "<row r=\"5\"><c r=\"D5\"><v>4</v></c></row>";
    // The first row present is row 10, and it starts in column B.
    const QString fromRow10 = "<row r=\"10\"><c r=\"B10\"><v>1</v></c><c r=\"D10\"><v>3</v></c>"
                              "</row>";
    struct Case {
        const char* dimension;
        QString rows;
        QStringList titles;
    };
    // A1:C50 matches the data, and A1:E3 widens it to 5; absolute references read like plain ones.
    // An empty, single-cell, nonsense or too narrow dimension (A1:B2 against data up to D) gives
    // the widest row's 4. For B10:D20 the width still counts from A, and row 10 becomes the
    // titles, numbers included.
    const QList<Case> cases = {
        {"A1:C50", titleAC, {"a", "Untitled Column 2", "c"}},
        {"A1:E3",
         titleAC,
         {"a", "Untitled Column 2", "c", "Untitled Column 4", "Untitled Column 5"}},
        {"$A$1:$C$3", titleAC, {"a", "Untitled Column 2", "c"}},
        {"", wideLater, {"a", "Untitled Column 2", "c", "Untitled Column 4"}},
        {"A1", wideLater, {"a", "Untitled Column 2", "c", "Untitled Column 4"}},
        {"A1:B2", wideLater, {"a", "Untitled Column 2", "c", "Untitled Column 4"}},
        {"nonsense", wideLater, {"a", "Untitled Column 2", "c", "Untitled Column 4"}},
        {"B10:D20", fromRow10, {"Untitled Column 1", "1", "Untitled Column 3", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dimension);
        open(ReaderTestWorkbook().addSheet("S", c.rows, c.dimension));
        EXPECT_EQ(titles(0), c.titles);
        const SheetTable read = table(0);
        // Every row, short ones included, has as many values as there are titles.
        EXPECT_EQ(read.width, c.titles.size());
        for (const QStringList& row : read.rows)
            EXPECT_EQ(row.size(), c.titles.size());
    }
}

TEST_F(WorkbookReaderTest, KeepsBlankTitlesInPlaceAndLeavesAbsentRowsOut) {
    // Row 1 has a title of three spaces, and rows 3 and 4 are absent.
    open(ReaderTestWorkbook().addSheet(
        "S", "<row r=\"1\">" + cells({"Number", "   ", "Message"}) + "</row>" + "<row r=\"2\">" +
                 cells({"+447700900001", "x", "hello"}) + "</row>" + "<row r=\"5\">" +
                 cells({"+447700900005", "y", "bye"}) + "</row>"));
    // A title of only spaces counts as blank and keeps its column, here number 2.
    EXPECT_EQ(titles(0), (QStringList{"Number", "Untitled Column 2", "Message"}));
    const SheetTable read = table(0);
    // Three rows: the title row and rows 2 and 5, with no empty rows filled in for 3 and 4.
    ASSERT_EQ(read.rows.size(), 3);
    EXPECT_EQ(read.rows[2], (QStringList{"+447700900005", "y", "bye"}));
}

TEST_F(WorkbookReaderTest, ASheetWithoutRowsHasNoTitlesAndNoRows) {
    // An empty rowsXml leaves sheetData without rows.
    open(ReaderTestWorkbook().addSheet("Empty", ""));
    EXPECT_TRUE(titles(0).isEmpty());
    EXPECT_TRUE(table(0).rows.isEmpty());
}

// A failed open must clear what the previous open listed, and a later open must still work.
TEST_F(WorkbookReaderTest, OpeningAnotherFileNeverShowsThePreviousSheets) {
    ASSERT_TRUE(m_reader.ReadWorkbook(fixtureCopy(m_dir, "twelve-sheets-libreoffice.xlsx")));
    const QString notZip = m_dir.filePath("notes.xlsx");
    QFile file(notZip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Number,Message\n");
    file.close();
    // A text file with no zip layout fails to open.
    EXPECT_FALSE(m_reader.ReadWorkbook(notZip));
    EXPECT_TRUE(m_reader.sheetNames().isEmpty());
    EXPECT_FALSE(m_reader.ReadData(0));
    ASSERT_TRUE(m_reader.ReadWorkbook(fixtureCopy(m_dir, "contacts-libreoffice.xlsx")));
    EXPECT_EQ(m_reader.sheetNames(), QStringList{"contacts"});
}

} // namespace
