/*
 * Runs the exclusion, templates and sent-items commands as separate processes on one data folder,
 * in a fixed order, so later steps see what earlier ones stored. Each step gives arguments, the
 * expected exit code, part of standard error and an optional check of the files written, and one
 * lambda runs every step alike. Workbooks the program writes are read back through OpenpyxlSheet,
 * while text and HTML exports are compared byte for byte against UTF-16 with a byte-order mark.
 * The sent-items store starts empty, holds two records for storedSteps, and is cut to the unsent
 * one for the last step.
 */
#include "CliFixture.h"

#include "stores/SentItemsFile.h"

#include "support/OpenpyxlReadBack.h"
#include "support/TestSupport.h"

#include <QDir>

namespace {

// Reads a committed workbook from the fixture folder the build names.
QByteArray fixture(const QString& name) {
    return TestSupport::readFile(QStringLiteral(PARVEL_TEST_FIXTURES "/xlsx/") + name);
}

// A text export's bytes: one byte-order mark, then UTF-16 in the machine's order.
QByteArray utf16WithMark(const QString& text) {
    // U+FEFF comes first; utf16() gives host-order code units, and size() times 2 turns the unit
    // count into bytes, so "Hi" becomes 6 bytes.
    const QString marked = QChar(0xFEFF) + text;
    return QByteArray(reinterpret_cast<const char*>(marked.utf16()), marked.size() * 2);
}

// Fails the current test without stopping it when reading reports an error, and still returns the
// values for comparison.
QList<QStringList> sheetValues(const QString& path) {
    const OpenpyxlSheet sheet = OpenpyxlSheet::read(path);
    EXPECT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    return sheet.values();
}

// The rule of 76 equals signs that frames the title and follows each entry in the text exports.
const QString Rule(76, u'=');

} // namespace

// The workbook and export forms of the store commands, as processes on one data folder, step
// after step: exit status, messages and the files written.
TEST_F(CliFixture, StoreCommandsReadAndWriteWorkbooksAndExports) {
    const QString contacts = writeTempFile("contacts.xlsx", fixture("contacts-libreoffice.xlsx"));
    const QString wide = writeTempFile("wide.xlsx", fixture("wide-30-columns-openpyxl.xlsx"));
    // Not a zip at all; creating an exclusion list from it must end with 1 and add nothing to the
    // index.
    const QString broken = writeTempFile("broken.xlsx", "not a workbook");
    const QString numbers = writeTempFile("numbers.txt", "0611111\n");
    // Exports go next to the temporary input files, so every target lies in a folder that exists.
    const QString outFolder = QFileInfo(numbers).absolutePath();
    const QString folder = dataFolder();
    QDir().mkpath(folder);
    const SentItemList items = {
        {"+447700900001", "Your order\nhas <shipped>", "05/03/2024", "Message sent successfully."},
        {"07700900002", "Reminder", "06/03/2024", "Error : +CMS ERROR: 500."},
    };
    const auto target = [&](const QString& name) { return outFolder + "/" + name; };
    struct Step {
        QStringList args;
        int exitCode;
        QString err; // part of standard error, when it matters
        // Empty by default, so steps with nothing to check on disk leave it out.
        std::function<void()> files = nullptr;
    };
    const Step steps[] = {
        // Exclusion lists from the number columns of a sheet, and back into a workbook.
        {{"exclusion", "create", "Contacts", "--from", contacts, "--number-column", "Mobile"},
         0,
         "created with 20 numbers",
         [&] {
             // Numbers are stored as the sheet gives them, one per line, national and
             // international forms alike.
             EXPECT_TRUE(TestSupport::readFile(folder + "/Exclusion/Contacts.TULM")
                             .startsWith("07700900000\n+447700901001\n"));
         }},
        {{"exclusion", "create", "Second", "--from", wide, "--sheet", "2", "--number-column", "A"},
         0,
         "created with 2 numbers"},
        {{"exclusion", "export", "Second", "--out", target("second.xlsx")},
         0,
         "",
         [&] {
             // An exported exclusion workbook has one titled column, followed by the two numbers
             // taken by position from the wide workbook's second sheet.
             EXPECT_EQ(
                 sheetValues(target("second.xlsx")),
                 (QList<QStringList>{{"Exclusion Number"}, {"+447700900200"}, {"+447700900201"}}));
         }},
        {{"exclusion", "create", "X", "--from", contacts},
         2,
         "give at least one --number-column with an .xlsx list"},
        {{"exclusion", "create", "X", "--from", contacts, "--number-column", "Nope"},
         2,
         "has no column \"Nope\""},
        {{"exclusion", "create", "X", "--from", contacts, "--sheet", "9", "--number-column", "B"},
         2,
         "has no sheet \"9\""},
        {{"exclusion", "create", "X", "--from", numbers, "--sheet", "1"},
         2,
         "--sheet goes with an .xlsx list only"},
        {{"exclusion", "create", "X", "--from", broken, "--number-column", "A"},
         1,
         "",
         [&] {
             // The failed and refused creations left no entry: the index still names only the two
             // lists made before, in creation order.
             EXPECT_EQ(TestSupport::readFile(folder + "/Exclusion/ExListIndex.TULM"),
                       "Contacts\nSecond\n");
         }},
        // Templates from a workbook's column, then exported by the file's extension.
        {{"templates", "import", wide, "--sheet", "Second", "--column", "Message"},
         0,
         "2 templates added"},
        {{"templates", "import", contacts}, 2, "give at least one --column"},
        {{"templates", "list", "--sheet", "1"}, 2, "--sheet goes with an .xlsx list only"},
        {{"templates", "export", target("templates.txt")},
         0,
         "2 templates written",
         [&] {
             // Text export: the rule, a tab-framed title, the rule again, then each template
             // followed by a rule. Characters such as < & and quotes are written unchanged, and a
             // template's line break stays a real one.
             EXPECT_EQ(TestSupport::readFile(target("templates.txt")),
                       utf16WithMark(Rule + "\n\n\t\t\t[ Parvel - Templates]\t\t\t\n\n" + Rule +
                                     "\nHello <b>&</b> \"quoted\"\n" + Rule +
                                     "\nLine one\nLine two\n" + Rule + "\n"));
         }},
        {{"templates", "export", target("templates.xlsx")},
         0,
         "",
         [&] {
             // The workbook export has one column titled Template Message, with a template's line
             // break kept inside its cell.
             EXPECT_EQ(sheetValues(target("templates.xlsx")),
                       (QList<QStringList>{{"Template Message"},
                                           {"Hello <b>&</b> \"quoted\""},
                                           {"Line one\nLine two"}}));
         }},
        {{"templates", "export", target("templates.doc")}, 2, "must end in .txt, .html or .xlsx"},
        // Sent items: none yet, then the store's items through the filter.
        {{"sent-items", "--export", target("none.txt")}, 1, "Sent items list is empty."},
        {{"sent-items", "--export", target("sent.pdf")}, 2, "must end in .txt, .html or .xlsx"},
        {{"sent-items", "--export", target("gone/sent.txt")}, 2, "does not exist"},
    };
    // Run only after the store holds the two items, which are written between the two loops below.
    const Step storedSteps[] = {
        {{"sent-items", "--export", target("sent.txt"), "--filter", "sent"},
         0,
         "1 sent items written",
         [&] {
             // Per item, the text export writes labelled lines for date, status, number and
             // message, each label followed by a tab. The sent filter leaves only the first item,
             // and its message's line break is kept.
             EXPECT_EQ(TestSupport::readFile(target("sent.txt")),
                       utf16WithMark(Rule + "\n\n\t\t\t[ Parvel - Sent Items]\t\t\t\n\n" + Rule +
                                     "\nDate\t: 05/03/2024\nStatus\t: Message sent "
                                     "successfully.\nNumber\t: +447700900001\nMessage\t: Your "
                                     "order\nhas <shipped>\n" +
                                     Rule + "\n"));
         }},
        {{"sent-items", "--export", target("all.XLSX")},
         0,
         "2 sent items written",
         [&] {
             // The extension check ignores case, so .XLSX gives a workbook: a title row, then both
             // items unfiltered in store order.
             EXPECT_EQ(sheetValues(target("all.XLSX")),
                       (QList<QStringList>{
                           {"Date", "Status", "Number", "Message"},
                           {items[0].Date, items[0].Status, items[0].Number, items[0].Message},
                           {items[1].Date, items[1].Status, items[1].Number, items[1].Message}}));
         }},
        {{"sent-items", "--export", target("unsent.html"), "--filter", "unsent"},
         0,
         "1 sent items written",
         [&] {
             const QByteArray html = TestSupport::readFile(target("unsent.html"));
             // The HTML export is UTF-16 with a mark too. mid(2) drops the mark from the expected
             // tail, so only the last row's cell and the closing tags are compared.
             EXPECT_TRUE(html.startsWith(utf16WithMark("<html>")));
             EXPECT_TRUE(
                 html.endsWith(utf16WithMark("<td>Reminder</td></table></td></tr>").mid(2)));
         }},
    };
    // Traces each step's arguments and standard error, so a failing check names its step.
    const auto run = [&](const Step& step) {
        const Result result = runCli(step.args);
        SCOPED_TRACE(step.args.join(' ').toStdString() + "\n" + result.err.toStdString());
        EXPECT_EQ(result.exitCode, step.exitCode);
        EXPECT_TRUE(result.err.contains(step.err));
        if (step.files)
            step.files();
    };
    for (const Step& step : steps)
        run(step);
    // Writes the two records straight into the store, without any command.
    QByteArray bytes;
    for (const SentItem& item : items)
        bytes += SentItemsFile::formatRecord(item);
    TestSupport::writeFile(folder + "/SentItem.TULM", bytes);
    for (const Step& step : storedSteps)
        run(step);
    // Only sent ones asked for, none sent: nothing is written.
    TestSupport::writeFile(folder + "/SentItem.TULM", SentItemsFile::formatRecord(items[1]));
    // The refused export must not create the file at all.
    run({{"sent-items", "--export", target("nothing.txt"), "--filter", "sent"},
         1,
         "There is no item for selected Export Option.",
         [&] { EXPECT_FALSE(QFileInfo::exists(target("nothing.txt"))); }});
}
