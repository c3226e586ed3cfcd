/*
 * Tests the contact list export: ContactListExport::write chooses a text file or a spreadsheet
 * from the file name, and Export_Btn runs the whole flow through the scripted UI services,
 * including its alerts and a click on the real main window's button. Every file goes into an
 * "exports" folder under the fixture's m_dir, which SetUp creates before each test. The shared
 * List is built from edge cases: markup characters with an embedded newline, a leading-zero number
 * with an empty message, a 20-digit number carrying a 1600-character message, and Arabic text with
 * emoji.
 */
#include "RecipientsFixture.h"

#include "app/ui/MainWindow.h"
#include "exports/Open_Export_Log.h"
#include "recipients/ContactListExport.h"
#include "support/ExportDialogScript.h"
#include "support/OpenpyxlReadBack.h"
#include "support/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {

using Kind = ScriptedUiServices::Kind;

// Appends numbered lines until the text reaches 1600 characters, then cuts it to exactly 1600, so
// the length does not depend on where the last line ends.
QString longMessage() {
    QString text;
    for (int line = 0; text.size() < 1600; ++line)
        text += QStringLiteral("Line %1 of the notice.\n").arg(line);
    return text.left(1600);
}

const RecipientList List = {
    {"+447700900123", "Hello <Ann> & \"Bob\"\nsecond line"},
    {"007", ""},
    {"12345678901234567890", longMessage()},
    {"447700900124", QString::fromUtf8("مرحبا 👍🎉")},
};

class ContactListExportTest : public RecipientsFixture {
protected:
    QString exportFolder() const { return m_dir.filePath("exports"); }
    QString exportPath(const QString& name) const { return exportFolder() + "/" + name; }
    void SetUp() override { QDir().mkpath(exportFolder()); }
};

TEST_F(ContactListExportTest, TheTextFileIsUtf8WithTheHeaderAndEachEntryOnItsLines) {
    const QString file = exportPath("list.txt");
    ASSERT_TRUE(ContactListExport::write(file, List.mid(0, 2)));
    // The expected header is 76 '=' characters, a blank line, the tab-framed title, a blank line
    // and the separator again. Each entry then takes its number line followed by its message, with
    // the message's own newlines kept, so "007" with an empty message gives "007\n\n".
    const QByteArray separator(76, '=');
    EXPECT_EQ(TestSupport::readFile(file),
              separator + "\n\n\t\t\t[ Parvel - Contact List ]\t\t\t\n\n" + separator + "\n" +
                  "+447700900123\nHello <Ann> & \"Bob\"\nsecond line\n"
                  "007\n\n");
}

TEST_F(ContactListExportTest, TheSpreadsheetHoldsTheTitlesAndEveryEntryAsTyped) {
    const QString file = exportPath("list.xlsx");
    ASSERT_TRUE(ContactListExport::write(file, List));
    const OpenpyxlSheet sheet = OpenpyxlSheet::read(file);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    QList<QStringList> expected = {{"Number", "Message"}};
    for (const RecipientEntry& entry : List)
        expected << QStringList{entry.Number, entry.Message};
    EXPECT_EQ(sheet.values(), expected);
    // Row 0 holds the titles, so the entries start at row 1. Type "s" means the cell is stored as
    // text, which keeps the leading zeros of "007" and all 20 digits, while "447700900124" is
    // written as a number.
    EXPECT_EQ(sheet.rows.at(2).at(0).type, "s");         // "007"
    EXPECT_EQ(sheet.rows.at(2).at(1).numberFormat, "@"); // an empty text cell
    EXPECT_EQ(sheet.rows.at(3).at(0).type, "s");         // 20 digits
    EXPECT_EQ(sheet.rows.at(4).at(0).type, "n");         // a plain number
}

// The extension is matched without regard to case. A name with no extension, or with any other
// extension, gets ".txt" appended: "d.csv" becomes "d.csv.txt".
TEST_F(ContactListExportTest, TheChosenNameDecidesTheFormat) {
    const struct {
        const char* chosen;
        const char* written;
        bool spreadsheet;
    } cases[] = {
        {"a.XLSX", "a.XLSX", true},
        {"b", "b.txt", false},
        {"c.TXT", "c.TXT", false},
        {"d.csv", "d.csv.txt", false},
    };
    m_ui.setModalHandler(ExportDialogScript{}.handler());
    m_list.nsListDataObject = List;
    for (const auto& c : cases) {
        m_ui.clear();
        m_ui.setSaveFile(exportPath(c.chosen));
        m_app.Export_Btn();
        const QString written = exportPath(c.written);
        const QList<ScriptedUiServices::Event> events = m_ui.events();
        // Each export produces six events. The first carries the offered extensions, the fifth is
        // the modal dialog and the sixth names the file actually written. A spreadsheet is a zip
        // archive, so its bytes start with "PK".
        ASSERT_EQ(events.size(), 6) << c.chosen;
        EXPECT_EQ(events.at(0).text, "xlsx,txt");
        EXPECT_EQ(events.at(4).kind, Kind::Modal);
        EXPECT_EQ(events.at(5).text, written);
        const QByteArray bytes = TestSupport::readFile(written);
        EXPECT_EQ(bytes.startsWith("PK"), c.spreadsheet) << c.chosen;
        EXPECT_EQ(bytes.startsWith("====="), !c.spreadsheet) << c.chosen;
    }
    // Four distinct files remain, so no case overwrote the file of another.
    EXPECT_EQ(QDir(exportFolder()).entryList(QDir::Files).size(), 4);
}

// With an empty list the button raises only an alert and moves the focus to the number field. The
// second export targets a folder that does not exist, so the write fails and the alert is the last
// event.
TEST_F(ContactListExportTest, AnEmptyListOrAFileThatCannotBeWrittenIsSaid) {
    const int focusRequests = m_app.numberFieldFocusRequests;
    m_app.Export_Btn();
    EXPECT_EQ(m_ui.alerts(), QStringList{"\nPhone numbers-Messages list is empty."});
    EXPECT_EQ(m_app.numberFieldFocusRequests, focusRequests + 1);

    m_ui.clear();
    m_list.nsListDataObject = List;
    m_ui.setSaveFile(exportPath("missing/list.xlsx"));
    m_app.Export_Btn();
    EXPECT_EQ(m_ui.alerts(), QStringList{"\nError in file accessing."});
    EXPECT_EQ(m_ui.events().last().kind, Kind::Alert); // no open-file window
}

// notifyChanged lets the window see the two entries so that the button is enabled. The bare name
// "clicked" gets ".txt", and Open_Export_Files records that path as the last export.
TEST_F(ContactListExportTest, TheMainWindowsExportButtonExportsTheList) {
    MainWindow window(&m_app);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    m_list.nsListDataObject = List.mid(0, 2);
    m_list.notifyChanged();
    m_ui.setSaveFile(exportPath("clicked"));
    m_ui.setModalHandler(ExportDialogScript{}.handler());
    QPushButton* button = nullptr;
    for (QPushButton* candidate : window.findChildren<QPushButton*>()) {
        if (candidate->text() == "Export List...")
            button = candidate;
    }
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(TestSupport::readFile(exportPath("clicked.txt")).contains("+447700900123\n"));
    EXPECT_EQ(m_app.contactListExport().Open_Export_Files().lastExportPath(),
              exportPath("clicked.txt"));
}

} // namespace
