/*
 * Checks the bytes that RecordExport::write() produces for text, HTML and spreadsheet, that a
 * failed write leaves the earlier file in place, and how export paths gain extensions and map to
 * formats. A Layout names the fields, each with the separator placed after its label in text and
 * its column width in HTML. The rows are plain string lists in field order. Text and HTML are
 * compared byte for byte as UTF-16 behind one byte-order mark; the spreadsheet is read back
 * through an openpyxl helper.
 */
#include "exports/RecordExport.h"
#include "exports/ExportFile.h"
#include "support/BlockedWrites.h"
#include "support/OpenpyxlReadBack.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Format = RecordExport::Format;

RecordExport::Layout statusLayout() {
    RecordExport::Layout layout;
    layout.textTitle = "[ Parvel - Sent Items]";
    layout.htmlName = "Sent Items";
    layout.fields = {{"Number", "\t\t", 60, false},
                     {"Message", "\t\t", 60, true},
                     {"Current Status", "\t", 100, false},
                     {"Sent Status", "\t", 100, false}};
    // Index 3 is "Sent Status".
    layout.statusField = 3;
    return layout;
}

// The first row carries HTML-special characters, a newline and a double space to test escaping;
// the second has leading zeros in "007" and an empty message.
const QList<QStringList> Rows = {
    {"+447700900123", "Hi <b>Ann</b> & \"Bob\"\nsee  you", "Done (ttyUSB0)",
     "Message sent successfully."},
    {"007", "", "Stopped", "Stopped."},
};

// The bytes of text as UTF-16 in this machine's byte order behind one byte-order mark.
QByteArray utf16WithMark(const QString& text) {
    // utf16() gives host byte order, and the size doubles for bytes: "A" becomes 4 bytes, FF FE 41
    // 00 on a little-endian machine.
    const QString marked = QChar(0xFEFF) + text;
    return QByteArray(reinterpret_cast<const char*>(marked.utf16()), marked.size() * 2);
}

// The rule line of the text export, 76 '=' characters.
const QString Separator(76, u'=');

class RecordExportTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

TEST_F(RecordExportTest, TextExportIsUtf16WithOneMarkAndTheFixedLayout) {
    const QString file = path("status.txt");
    ASSERT_TRUE(RecordExport::write(file, Format::Text, statusLayout(), Rows));
    // Separator, blank line, title with three tabs on each side, blank line, separator, then each
    // record as "label, separator, colon, value" lines closed by its own separator; the empty
    // message still leaves the space after the colon.
    const QString expected = Separator + "\n\n\t\t\t[ Parvel - Sent Items]\t\t\t\n\n" + Separator +
                             "\n" +
                             "Number\t\t: +447700900123\n"
                             "Message\t\t: Hi <b>Ann</b> & \"Bob\"\nsee  you\n"
                             "Current Status\t: Done (ttyUSB0)\n"
                             "Sent Status\t: Message sent successfully.\n" +
                             Separator + "\n" +
                             "Number\t\t: 007\n"
                             "Message\t\t: \n"
                             "Current Status\t: Stopped\n"
                             "Sent Status\t: Stopped.\n" +
                             Separator + "\n";
    EXPECT_EQ(TestSupport::readFile(file), utf16WithMark(expected));
}

TEST_F(RecordExportTest, HtmlExportEscapesEveryValueAndKeepsTheMessagesLines) {
    const QString file = path("status.html");
    ASSERT_TRUE(RecordExport::write(file, Format::Html, statusLayout(), Rows));
    // The header ends with a row carrying the layout's htmlName as "Sent Items:".
    const QString header =
        "<html><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><head>"
        "<title>[ Parvel - Sent Items ]</title><style type=text/css>Body,Td,Th{font-family:"
        "Verdana, Arial, Helvetica, sans-serif; font-size:11px}.style1 {font-size: 16px;"
        "font-weight: bold; color: #000000;}.style2 {font-size: 11px;font-weight: normal; color: "
        "#000000;}.style3 {font-size: 16px;font-weight: bold;\tcolor: #ffffff;\t}style4 "
        "{font-size: 12px;font-weight: bold;\tcolor: #000000;\t}.</style></head><body bgcolor "
        "=#f1f4fa><table width=1000 border=0 align=center cellpadding=0 cellspacing=0 "
        "bordercolor=#000000><tr><td align = center class= style1>[ Parvel - Sent Items ]</td>"
        "</tr></table><br><table width=1000 border=0 align=center cellpadding=0 cellspacing=0 "
        "bordercolor=#000000><tr></tr></table><br><br><table width=1000 border=1 align=center "
        "cellpadding=0 cellspacing=0 bordercolor=#000000><tr><th height = 30 bgcolor = #647dbe "
        "align = Left class =style3>Sent Items:</th></tr>";
    // Each record is a nested table whose label cells take the layout's widths. The characters <,
    // >, & and " are escaped, but only the Message field, the one flagged true, also turns spaces
    // into &nbsp; and the newline into <br>.
    const QString first =
        "<tr><td  height = 50 class = style2><table>"
        "<tr><td width=60>Number</td><td>:&nbsp;&nbsp;</td><td>+447700900123</td>"
        "<tr><td width=60>Message</td><td>:&nbsp;&nbsp;</td><td>Hi&nbsp;&lt;b&gt;Ann&lt;/b&gt;"
        "&nbsp;&amp;&nbsp;&quot;Bob&quot;<br>see&nbsp;&nbsp;you</td>"
        "<tr><td width=100>Current Status</td><td>:&nbsp;&nbsp;</td><td>Done (ttyUSB0)</td>"
        "<tr><td width=100>Sent Status</td><td>:&nbsp;&nbsp;</td><td>Message sent successfully."
        "</td></table></td></tr>";
    const QString second =
        "<tr><td  height = 50 class = style2><table>"
        "<tr><td width=60>Number</td><td>:&nbsp;&nbsp;</td><td>007</td>"
        "<tr><td width=60>Message</td><td>:&nbsp;&nbsp;</td><td></td>"
        "<tr><td width=100>Current Status</td><td>:&nbsp;&nbsp;</td><td>Stopped</td>"
        "<tr><td width=100>Sent Status</td><td>:&nbsp;&nbsp;</td><td>Stopped.</td></table>"
        "</td></tr>";
    EXPECT_EQ(TestSupport::readFile(file), utf16WithMark(header + first + second));
}

TEST_F(RecordExportTest, SpreadsheetExportHasTheTitlesFirst) {
    const QString file = path("status.xlsx");
    ASSERT_TRUE(RecordExport::write(file, Format::Spreadsheet, statusLayout(), Rows));
    // The error text is empty when openpyxl could read the workbook.
    const OpenpyxlSheet sheet = OpenpyxlSheet::read(file);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    const QList<QStringList> expected = {
        {"Number", "Message", "Current Status", "Sent Status"}, Rows.at(0), Rows.at(1)};
    EXPECT_EQ(sheet.values(), expected);
    // In openpyxl, type "s" is a string cell, so "007" was not stored as the number 7.
    EXPECT_EQ(sheet.rows.at(2).at(0).type, "s"); // "007" keeps its zeros
}

TEST_F(RecordExportTest, AFailedExportLeavesTheFileThatWasThere) {
    // 200 long rows make each export large enough to hit the blocked size limit.
    QList<QStringList> many;
    for (int i = 0; i < 200; ++i)
        many << QStringList{QString::number(i), "a message long enough to fill the file", "", ""};
    for (const Format format : {Format::Text, Format::Html, Format::Spreadsheet}) {
        const QString file = path("kept." + RecordExport::extensionOf(format));
        TestSupport::writeFile(file, "the good export");
        {
            // The block ends with this scope, so the check below reads the file normally.
            const BlockedWrites blocked(BlockedWrites::Way::FileSizeLimit, m_dir.path());
            ASSERT_TRUE(blocked.active());
            EXPECT_FALSE(RecordExport::write(file, format, statusLayout(), many));
        }
        // The write fails, yet the earlier content survives unchanged in every format.
        EXPECT_EQ(TestSupport::readFile(file), "the good export") << file.toStdString();
    }
    // Exactly the three kept files, hidden ones included, so the failed writes leave nothing
    // behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
    // A folder that does not exist makes the write fail.
    EXPECT_FALSE(
        RecordExport::write(path("missing/status.txt"), Format::Text, statusLayout(), Rows));
}

// The extension is appended unless the path already ends with it in any letter case; another
// extension stays and gets the new one added after it, and a dot in a folder name does not count.
TEST(ExportPaths, TheExtensionIsAddedUnlessThePathHasItInAnyCase) {
    const struct {
        const char* chosen;
        const char* extension;
        const char* path;
    } cases[] = {
        {"/home/a/report", "txt", "/home/a/report.txt"},
        {"/home/a/report.txt", "txt", "/home/a/report.txt"},
        {"/home/a/report.TXT", "txt", "/home/a/report.TXT"},
        {"/home/a/report.Xlsx", "xlsx", "/home/a/report.Xlsx"},
        {"/home/a/report.xlsx", "txt", "/home/a/report.xlsx.txt"},
        {"/home/a/report.htm", "html", "/home/a/report.htm.html"},
        {"/home/a.b/report", "html", "/home/a.b/report.html"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFile::withExtension(c.chosen, c.extension), QLatin1String(c.path));

    // The extension is read regardless of case; an unknown extension or none gives nullopt.
    EXPECT_EQ(RecordExport::formatOfPath("r.TXT"), Format::Text);
    EXPECT_EQ(RecordExport::formatOfPath("r.Html"), Format::Html);
    EXPECT_EQ(RecordExport::formatOfPath("r.xlsx"), Format::Spreadsheet);
    EXPECT_EQ(RecordExport::formatOfPath("r.csv"), std::nullopt);
    EXPECT_EQ(RecordExport::formatOfPath("r"), std::nullopt);
}

} // namespace
