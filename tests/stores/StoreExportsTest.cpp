/*
 * Tests exporting the sent-items and templates lists as text, HTML and spreadsheet, and importing
 * templates back from a text export and from a workbook. exportWith scripts the export dialog with
 * ExportDialogScript, setting the format, a status filter and the save path, then runs the given
 * button press. Text and HTML files are checked as UTF-16 with one byte-order mark, and workbooks
 * are read back through OpenpyxlSheet. The tests also check that exporting leaves the list
 * unchanged, that an empty list is refused with an alert, and that the windows' Export buttons
 * reach the same code.
 */
#include "exports/RecordExport.h"
#include "exports/Status_Export_Option.h"
#include "recipients/RecipientListEditor.h"
#include "recipients/Recipients.h"
#include "spreadsheets/Import_Excel.h"
#include "stores/Sent_Items.h"
#include "stores/Templates.h"
#include "stores/ui/SentItemsWindow.h"
#include "stores/ui/TemplatesWindow.h"

#include "support/ExportDialogScript.h"
#include "support/OpenpyxlReadBack.h"
#include "support/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Format = RecordExport::Format;

const QString Sent = QStringLiteral("Message sent successfully.");
// The rule line written around the title and after each record in text exports.
const QString Rule(76, u'=');

// What a text or HTML export holds: one byte-order mark, then UTF-16 in the machine's order.
QString decoded(const QByteArray& bytes) {
    // An odd or too short byte count cannot be UTF-16, so a marker string makes the comparison
    // fail with a readable value.
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        return QStringLiteral("<not UTF-16>");
    // Reading the bytes as QChar uses the host byte order; the byte-order mark stays as the first
    // character so tests can check it.
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

// The HTML header's three places that name the export.
void expectHtmlHeaderNames(const QString& html, const QString& name) {
    // The byte-order mark must be directly followed by the HTML opening, with nothing in between.
    EXPECT_TRUE(html.startsWith(QChar(0xFEFF) + QStringLiteral("<html><meta http-equiv=")));
    EXPECT_TRUE(html.contains("<title>[ Parvel - " + name + " ]</title>"));
    EXPECT_TRUE(html.contains("<td align = center class= style1>[ Parvel - " + name + " ]</td>"));
    EXPECT_TRUE(html.contains("align = Left class =style3>" + name + ":</th></tr>"));
}

class StoreExportsTest : public ::testing::Test {
protected:
    void SetUp() override { m_folder.ensureDataFiles(); }

    QString path(const QString& name) const { return m_home.filePath(name); }
    // Runs an export with the user choosing format (and filter) and saving as name.
    void exportWith(const std::function<void()>& press, Format format, const QString& name,
                    int filter = Status_Export_Option::All) {
        ExportDialogScript script;
        script.filters = {filter};
        script.format = format;
        // Stops the exported file from being opened after saving.
        script.openFile = false;
        m_ui.setModalHandler(script.handler());
        // The path the save dialog returns; the export adds an extension when the name has none.
        m_ui.setSaveFile(path(name));
        press();
    }
    void loadSentItems(const SentItemList& items) {
        QByteArray bytes;
        for (const SentItem& item : items)
            bytes += SentItemsFile::formatRecord(item);
        TestSupport::writeFile(m_folder.sentItemsFile(), bytes);
        // Exports read the loaded list, so the file must be read in before exporting.
        m_sentItems.Load_Thread();
        ASSERT_TRUE(TestSupport::waitUntil([this] { return m_sentItems.buttonsEnabled; }));
    }

    // Declared first, so it is built before and destroyed after the objects that use it.
    ScriptedUiServices m_ui;
    QTemporaryDir m_home;
    DataFolder m_folder{m_home.filePath("parvel")};
    Templates m_templates{m_folder};
    Recipients m_recipients;
    RecipientListEditor m_editor{m_recipients};
    Sent_Items m_sentItems{m_folder, m_recipients, m_editor};
};

// The first item carries markup characters, a double space and a line break to test escaping;
// "007" tests that leading zeros are kept.
const SentItemList Items = {
    {"+447700900001", "Hi <b>Ann</b> & \"Bob\"\nsee  you", "05/03/2024", Sent},
    {"07700900002", "Reminder", "06/03/2024", "Error : +CMS ERROR: 500."},
    {"007", "Sale", "07/03/2024", Sent},
};

TEST_F(StoreExportsTest, SentItemsExportInEachFormatWithItsFilter) {
    // Before anything is loaded the list is empty, so Export only raises ListEmptyText.
    m_sentItems.Export_Btn();
    EXPECT_EQ(m_ui.alerts(), QStringList{"\n" + Sent_Items::ListEmptyText});
    loadSentItems(Items);
    m_ui.clear();

    // The text export of the sent ones only; the name gets its extension.
    exportWith([this] { m_sentItems.Export_Btn(); }, Format::Text, "sent",
               Status_Export_Option::Sent);
    // "sent" is saved as "sent.txt". Each record gives Date, Status, Number and Message in that
    // order, with the message's raw line breaks kept.
    const QString text = decoded(TestSupport::readFile(path("sent.txt")));
    EXPECT_EQ(text, QChar(0xFEFF) + Rule + "\n\n\t\t\t[ Parvel - Sent Items]\t\t\t\n\n" + Rule +
                        "\n"
                        "Date\t: 05/03/2024\nStatus\t: Message sent successfully.\n"
                        "Number\t: +447700900001\nMessage\t: Hi <b>Ann</b> & \"Bob\"\nsee  you\n" +
                        Rule +
                        "\n"
                        "Date\t: 07/03/2024\nStatus\t: Message sent successfully.\n"
                        "Number\t: 007\nMessage\t: Sale\n" +
                        Rule + "\n");

    // HTML of the unsent ones: every value escaped, the message's lines and spaces kept.
    exportWith([this] { m_sentItems.Export_Btn(); }, Format::Html, "unsent.HTML",
               Status_Export_Option::NotSent);
    // A name that already ends in ".HTML" is kept as it is, upper case included.
    const QString html = decoded(TestSupport::readFile(path("unsent.HTML")));
    expectHtmlHeaderNames(html, "Sent Items");
    EXPECT_TRUE(html.endsWith(
        "<tr><td  height = 50 class = style2><table>"
        "<tr><td width=60>Date</td><td>:&nbsp;&nbsp;</td><td>06/03/2024</td>"
        "<tr><td width=60>Status</td><td>:&nbsp;&nbsp;</td><td>Error : +CMS ERROR: 500.</td>"
        "<tr><td width=60>Number</td><td>:&nbsp;&nbsp;</td><td>07700900002</td>"
        "<tr><td width=60>Message</td><td>:&nbsp;&nbsp;</td><td>Reminder</td></table></td></tr>"));
    // The NotSent filter keeps just the one error record.
    EXPECT_EQ(html.count("<table><tr><td width=60>Date"), 1);

    exportWith([this] { m_sentItems.Export_Btn(); }, Format::Html, "all.html");
    const QString all = decoded(TestSupport::readFile(path("all.html")));
    // Spaces become &nbsp;, line breaks <br>, and &, <, > and " are escaped.
    EXPECT_TRUE(all.contains("<td>Hi&nbsp;&lt;b&gt;Ann&lt;/b&gt;&nbsp;&amp;&nbsp;&quot;Bob&quot;"
                             "<br>see&nbsp;&nbsp;you</td>"));
    EXPECT_EQ(all.count(QChar(0xFEFF)), 1);

    exportWith([this] { m_sentItems.Export_Btn(); }, Format::Spreadsheet, "all");
    const OpenpyxlSheet sheet = OpenpyxlSheet::read(path("all.xlsx"));
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    QList<QStringList> expected = {{"Date", "Status", "Number", "Message"}};
    for (const SentItem& item : Items)
        expected << QStringList{item.Date, item.Status, item.Number, item.Message};
    EXPECT_EQ(sheet.values(), expected);
    // Type "s" is a string cell, so "007" is not stored as the number 7.
    EXPECT_EQ(sheet.rows.at(3).at(2).type, "s"); // "007" keeps its zeros
    EXPECT_TRUE(m_ui.alerts().isEmpty()) << m_ui.alerts().join('|').toStdString();
    // The export reads the list; the store is as it was.
    EXPECT_EQ(m_sentItems.nsSendListData(), Items);
}

TEST_F(StoreExportsTest, TemplatesExportInEachFormatAndTheTextReadsBack) {
    // The empty templates list is refused the same way as sent items.
    m_templates.Export_Btn();
    EXPECT_EQ(m_ui.alerts(), QStringList{"\n" + Templates::ListEmptyText});
    m_ui.clear();
    const QStringList templates = {"Sale ends today", "Dear <Ann> & \"Bob\"\n  see you",
                                   "Caf\u00e9 \u6771\u4eac \U0001F600"};
    for (const QString& text : templates)
        m_templates.Create_Template_List(text);

    // The ".TXT" extension is kept and no ".txt" is added.
    exportWith([this] { m_templates.Export_Btn(); }, Format::Text, "templates.TXT");
    EXPECT_EQ(decoded(TestSupport::readFile(path("templates.TXT"))),
              QChar(0xFEFF) + Rule + "\n\n\t\t\t[ Parvel - Templates]\t\t\t\n\n" + Rule + "\n" +
                  templates[0] + "\n" + Rule + "\n" + templates[1] + "\n" + Rule + "\n" +
                  templates[2] + "\n" + Rule + "\n");

    exportWith([this] { m_templates.Export_Btn(); }, Format::Html, "templates");
    const QString html = decoded(TestSupport::readFile(path("templates.html")));
    expectHtmlHeaderNames(html, "Templates");
    const QString entry = "<tr><td  height = 50 class = style2><table><tr><td width=1></td><td>"
                          "</td><td>%1</td></table></td></tr>";
    // Template entries have an empty label cell; leading spaces also become &nbsp;.
    EXPECT_TRUE(html.endsWith(
        entry.arg("Sale&nbsp;ends&nbsp;today") +
        entry.arg("Dear&nbsp;&lt;Ann&gt;&nbsp;&amp;&nbsp;&quot;Bob&quot;<br>&nbsp;&nbsp;see"
                  "&nbsp;you") +
        entry.arg("Caf\u00e9&nbsp;\u6771\u4eac&nbsp;\U0001F600")));
    EXPECT_EQ(html.count(QChar(0xFEFF)), 1);

    exportWith([this] { m_templates.Export_Btn(); }, Format::Spreadsheet, "templates.xlsx");
    const OpenpyxlSheet sheet = OpenpyxlSheet::read(path("templates.xlsx"));
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(
        sheet.values(),
        (QList<QStringList>{{"Template Message"}, {templates[0]}, {templates[1]}, {templates[2]}}));
    EXPECT_TRUE(m_ui.alerts().isEmpty()) << m_ui.alerts().join('|').toStdString();

    // Our own text export imports as the templates, the title and the rules left out; the
    // template of two lines comes back as two.
    m_templates.clearList();
    m_ui.setOpenFile(path("templates.TXT"));
    m_templates.Import_Btn();
    // The title and rule lines are skipped, and the two-line template comes back as two templates
    // with the leading spaces of "  see you" trimmed.
    EXPECT_EQ(m_templates.nsTemplateListData(),
              (QStringList{templates[0], "Dear <Ann> & \"Bob\"", "see you", templates[2]}));
}

TEST_F(StoreExportsTest, TemplatesImportTheTickedColumnsOfAWorkbook) {
    Import_Excel import;
    // Workbook files are handed to this Import_Excel, which the modal handler below drives.
    m_templates.setSpreadsheetImport(&import);
    const QString workbook = path("wide.xlsx");
    // PARVEL_TEST_FIXTURES is a string literal joined with the relative path at compile time.
    ASSERT_TRUE(QFile::copy(PARVEL_TEST_FIXTURES "/xlsx/wide-30-columns-openpyxl.xlsx", workbook));
    m_templates.Create_Template_List("Already here");
    QString mode;
    m_ui.setModalHandler([&](QObject* controller) {
        auto* window = qobject_cast<Import_Excel*>(controller);
        // Any other modal dialog is answered with 0.
        if (!window)
            return 0;
        // Records which list started the import; the templates list uses "TEMP".
        mode = window->Load_Mode_str;
        window->comboBoxSelectionDidChange(1); // "Second": Number, Message
        window->setColumnState(1, true);
        window->OKPressed();
        // The result after OKPressed becomes the modal result that Templates sees.
        return window->resultCode();
    });
    m_ui.setOpenFile(workbook);
    m_templates.Import_Btn();
    EXPECT_EQ(mode, "TEMP");
    // Cells keep their markup characters and line breaks.
    EXPECT_EQ(m_templates.nsTemplateListData(),
              (QStringList{"Already here", "Hello <b>&</b> \"quoted\"", "Line one\nLine two"}));
    // The imported cells come after the template already in the list, giving three.
    EXPECT_EQ(m_templates._templ_list_count, "Total Items : 3");
    EXPECT_TRUE(m_ui.alerts().isEmpty()) << m_ui.alerts().join('|').toStdString();

    // A cancelled column import adds nothing and says nothing.
    m_ui.setModalHandler([](QObject* controller) {
        // Assumes the only modal shown is the Import_Excel window.
        qobject_cast<Import_Excel*>(controller)->CancelPressed();
        return 0;
    });
    m_templates.Import_Btn();
    EXPECT_EQ(m_templates.nsTemplateListData().size(), 3);
    EXPECT_TRUE(m_ui.alerts().isEmpty());
}

// The windows' Export buttons are on once their lists are read, and run the export.
TEST_F(StoreExportsTest, TheWindowsExportButtonsRunTheExport) {
    const auto clickExport = [](QWidget& view) {
        for (QPushButton* button : view.findChildren<QPushButton*>()) {
            if (button->text() == "Export...") {
                // The button must be enabled once the list has been read.
                EXPECT_TRUE(button->isEnabled());
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no Export button";
    };
    SentItemsWindow sentView(&m_sentItems);
    loadSentItems(Items);
    exportWith([&] { clickExport(sentView); }, Format::Spreadsheet, "from-window");
    // A header row plus the three items gives four rows.
    EXPECT_EQ(OpenpyxlSheet::read(path("from-window.xlsx")).values().size(), 4);

    TemplatesWindow templatesView(&m_templates);
    m_templates.Load_Thread();
    // The templates list needs its own read before the button turns on; the template is added only
    // after it ends.
    ASSERT_TRUE(TestSupport::waitUntil([this] { return m_templates.buttonsEnabled; }));
    m_templates.Create_Template_List("Sale ends today");
    exportWith([&] { clickExport(templatesView); }, Format::Html, "from-window");
    EXPECT_TRUE(
        decoded(TestSupport::readFile(path("from-window.html"))).contains("Sale&nbsp;ends"));
}

} // namespace
