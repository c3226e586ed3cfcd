/*
 * Tests that WorkbookReader refuses damaged and hostile xlsx files, naming a reason in errorString
 * and writing the same text to the diagnostic log. Each case builds its file with
 * ReaderTestWorkbook, either through the builder with one part swapped by setPart or through the
 * raw zip writers. It then opens that file with a fresh reader. A second test checks that the
 * unpack limit follows the bytes an entry really inflates to, both in WorkbookReader and in
 * SSZipArchive directly.
 */
#include "ReaderTestWorkbook.h"
#include "common/DiagnosticLog.h"
#include "spreadsheets/SSZipArchive.h"
#include "spreadsheets/WorkbookReader.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A valid sheet of a title row and one number row, so each case is broken in one way only.
const QString Rows = "<row><c t=\"inlineStr\"><is><t>Number</t></is></c></row>"
                     "<row><c><v>447700900001</v></c></row>";

// Reads the whole log file on each call, so a check finds any matching line logged so far.
QString logText() {
    return QString::fromUtf8(TestSupport::readFile(DiagnosticLog::instance().path()));
}

// Returns the bytes of one part of a valid one-sheet package, or an empty array if no part has
// that name; cases use it to damage a real part or to wrap it in a hand-made zip.
QByteArray validWorkbookPart(const QString& name) {
    for (const auto& part : ReaderTestWorkbook().addSheet("S", Rows).parts()) {
        if (part.first == name)
            return part.second;
    }
    return QByteArray();
}

// Every damaged or hostile file is refused with a reason, which is also logged, and nothing is
// read from it: either the workbook does not open, or the sheet read gives nothing.
TEST(WorkbookReaderFailureTest, RefusesDamagedAndHostileFilesWithAReason) {
    QTemporaryDir dir;
    // The step at which the file must fail: opening the workbook, or reading sheet 0 after it
    // opened.
    enum class Fails { Opening, ReadingTheSheet };
    struct Case {
        const char* what;
        std::function<void(const QString&)> write;
        Fails fails;
        const char* reason;
    };
    const QList<Case> cases = {
        {"not a zip",
         [](const QString& path) { TestSupport::writeFile(path, "Number,Message\r\n1,a\r\n"); },
         Fails::Opening, "is not a zip package"},
        {"empty file", [](const QString& path) { TestSupport::writeFile(path, ""); },
         Fails::Opening, "is not a zip package"},
        {"truncated zip",
         [](const QString& path) {
             // Keeping only the first half drops the end-of-central-directory record at the zip's
             // end, so the archive cannot be listed.
             ReaderTestWorkbook().addSheet("S", Rows).save(path);
             const QByteArray whole = TestSupport::readFile(path);
             TestSupport::writeFile(path, whole.left(whole.size() / 2));
         },
         Fails::Opening, "is not a zip package"},
        {"entry climbing out",
         [](const QString& path) {
             // A name that leaves the package folder refuses the whole file, though every other
             // part is valid.
             ReaderTestWorkbook().addSheet("S", Rows).setPart("../x", "evil").save(path);
         },
         Fails::Opening, "unsafe name: \"../x\""},
        {"absolute entry",
         [](const QString& path) {
             ReaderTestWorkbook().addSheet("S", Rows).setPart("/tmp/x", "evil").save(path);
         },
         Fails::Opening, "unsafe name: \"/tmp/x\""},
        {"backslashed entry climbing out",
         [](const QString& path) {
             // The expected reason shows the name with slashes, so backslashes count as path
             // separators.
             ReaderTestWorkbook().addSheet("S", Rows).setPart("xl\\..\\..\\x", "evil").save(path);
         },
         Fails::Opening, "unsafe name: \"xl/../../x\""},
        {"entry claiming 5 GB",
         [](const QString& path) {
             // quint64(5) << 30 claims 5 GiB over a small real workbook part, far above the
             // default 256 MB limit, so the claim alone refuses the file.
             ReaderTestWorkbook::writeZipClaimingSize(
                 path, "xl/workbook.xml", validWorkbookPart("xl/workbook.xml"), quint64(5) << 30);
         },
         Fails::Opening, "would unpack to more than 256 MB"},
        {"entry claiming less than it holds",
         [](const QString& path) {
             // The header claims 100 bytes while the entry inflates to 1 MiB plus 11; the mismatch
             // is reported as damage.
             ReaderTestWorkbook::writeZipClaimingSize(
                 path, "xl/workbook.xml", QByteArray(1 << 20, ' ') + "<workbook/>", 100);
         },
         Fails::Opening, "the part \"xl/workbook.xml\" is damaged"},
        {"zip without a workbook",
         [](const QString& path) {
             // A valid zip whose only entry is not a workbook part.
             ReaderTestWorkbook::writeZip(path, {{"word/document.xml", "<document/>"}});
         },
         Fails::Opening, "not a workbook"},
        {"malformed workbook part",
         [](const QString& path) {
             // The workbook part is cut off inside its first sheet element.
             ReaderTestWorkbook()
                 .addSheet("S", Rows)
                 .setPart("xl/workbook.xml", "<workbook><sheets><sheet name=\"S\"")
                 .save(path);
         },
         Fails::Opening, "the part \"xl/workbook.xml\" is malformed"},
        {"sheet part missing",
         [](const QString& path) {
             // Drops only xl/worksheets/sheet1.xml; the workbook and its relationships still name
             // it.
             auto parts = ReaderTestWorkbook().addSheet("S", Rows).parts();
             parts.removeIf([](const auto& part) { return part.first.contains("sheet1"); });
             ReaderTestWorkbook::writeZip(path, parts);
         },
         Fails::Opening, "of the sheet \"S\" is missing"},
        {"malformed shared strings",
         [](const QString& path) {
             // setPart overrides the generated shared-strings part and keeps its relationship; the
             // replacement leaves its t element unclosed.
             ReaderTestWorkbook()
                 .setSharedStrings({"<t>a</t>"})
                 .addSheet("S", Rows)
                 .setPart("xl/sharedStrings.xml", "<sst><si><t>a</si></sst>")
                 .save(path);
         },
         Fails::Opening, "the part \"xl/sharedStrings.xml\" is malformed"},
        {"shared-string index past the table",
         [](const QString& path) {
             // One shared string, so index 0 in A1 is valid and index 7 in A2 is past the end; the
             // failure comes only at ReadData.
             ReaderTestWorkbook()
                 .setSharedStrings({"<t>Number</t>"})
                 .addSheet("S", "<row><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                                "<row><c r=\"A2\" t=\"s\"><v>7</v></c></row>")
                 .save(path);
         },
         Fails::ReadingTheSheet,
         "the cell A2 refers to shared string \"7\", but the workbook "
         "has 1"},
        {"truncated sheet",
         [](const QString& path) {
             // Removing the last 40 bytes cuts the sheet inside its closing pageMargins element,
             // so the workbook opens but the sheet does not parse.
             ReaderTestWorkbook()
                 .addSheet("S", Rows)
                 .setPart("xl/worksheets/sheet1.xml",
                          validWorkbookPart("xl/worksheets/sheet1.xml").chopped(40))
                 .save(path);
         },
         Fails::ReadingTheSheet, "the part \"xl/worksheets/sheet1.xml\" is malformed"},
        {"column past XFD",
         [](const QString& path) {
             // XFE is column 16385, one past the last.
             ReaderTestWorkbook().addSheet("S", "<row><c r=\"XFE1\"><v>1</v></c></row>").save(path);
         },
         Fails::ReadingTheSheet, "\"XFE1\" is not a cell of the columns A to XFD"},
        {"a few bytes claiming a million cells per row",
         [](const QString& path) {
             // The cell in XFD makes the sheet 16384 columns wide over 1001 rows, 16,400,384
             // cells, from a file of a few kilobytes.
             QString rows = "<row><c r=\"XFD1\"><v>1</v></c></row>";
             for (int i = 0; i < 1000; ++i)
                 rows += "<row/>";
             ReaderTestWorkbook().addSheet("S", rows).save(path);
         },
         Fails::ReadingTheSheet, "too large to read"},
    };
    // Each case gets its own file named after it and a fresh reader, so no state carries between
    // cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("%1.xlsx").arg(c.what));
        c.write(path);
        WorkbookReader reader;
        const bool opened = reader.ReadWorkbook(path);
        // A failed open must also leave no sheet names behind.
        if (c.fails == Fails::Opening) {
            EXPECT_FALSE(opened);
            EXPECT_TRUE(reader.sheetNames().isEmpty());
        } else {
            ASSERT_TRUE(opened) << reader.errorString().toStdString();
            // ReadData returns an empty optional on failure.
            EXPECT_FALSE(reader.ReadData(0));
        }
        EXPECT_TRUE(reader.errorString().contains(c.reason)) << reader.errorString().toStdString();
        // The log must hold the same error text after the NSLOG : xlsx: prefix.
        EXPECT_TRUE(logText().contains("NSLOG : xlsx: " + reader.errorString()));
    }
}

// The limit holds for what an entry really inflates to, not only for what its header claims.
TEST(WorkbookReaderFailureTest, StopsAZipBombAtTheLimit) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bomb.xlsx");
    // Three MiB of zeros deflate to a small entry whose header states its true size, above the 1
    // MB the reader is given as its first limit.
    ReaderTestWorkbook()
        .addSheet("S", Rows)
        .setPart("xl/media/zeros.bin", QByteArray(3 << 20, '\0'))
        .save(path);
    constexpr qint64 OneMegabyte = 1 << 20;
    // The first argument is the limit the error message names, in MB.
    WorkbookReader reader(OneMegabyte, 4 * OneMegabyte);
    EXPECT_FALSE(reader.ReadWorkbook(path));
    EXPECT_TRUE(reader.errorString().contains("would unpack to more than 1 MB"));

    // Here the header claims only 1000 bytes, so only a limit counted while inflating can stop the
    // 3 MiB entry.
    SSZipArchive zip(OneMegabyte, 2 * OneMegabyte);
    const QString claims = dir.filePath("claims.zip");
    ReaderTestWorkbook::writeZipClaimingSize(claims, "big.xml", QByteArray(3 << 20, ' '), 1000);
    // Opening must succeed; the limit has to act when the entry is read.
    ASSERT_TRUE(zip.open(claims));
    EXPECT_FALSE(zip.read("big.xml"));
    EXPECT_FALSE(zip.errorString().isEmpty());
}

} // namespace
