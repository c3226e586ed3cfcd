/*
 * Tests exporting a finished run's rows through the sending window's Export button. `pressExport`
 * clears the scripted UI, sets the file the user picks, and lets `ExportDialogScript` answer the
 * export options dialog, then presses Export. The first test checks a spreadsheet of unsent rows
 * and an HTML page of all rows. The second checks that an export with nothing to write is refused
 * with an alert.
 */
#include "SendingFixture.h"

#include "exports/StatusExport.h"
#include "exports/Status_Export_Option.h"
#include "sending/SendingStatusExport.h"
#include "support/ExportDialogScript.h"
#include "support/OpenpyxlReadBack.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTextBrowser>

namespace {

using Format = RecordExport::Format;
const QString Sent = "Message sent successfully.";

class SendingExportTest : public SendingFixture {
protected:
    // Presses Export on the finished run with the user as scripted.
    void pressExport(const ExportDialogScript& script, const QString& chosenPath) {
        m_ui->clear();
        m_ui->setSaveFile(chosenPath);
        // The modal handler answers the export options dialog with the script's filters and
        // format.
        m_ui->setModalHandler(script.handler());
        m_sending->Export_Btn();
    }
};

TEST_F(SendingExportTest, AFinishedRunExportsItsUnsentRowsAndRendersItsStatusAsAPage) {
    // "dropsend" fails its sends and "generic" sends, so the run has both sent and failed rows.
    selectModems({"dropsend", "generic"});
    // Markup characters, quotes and a newline check that the exported page shows the message as
    // typed rather than as HTML.
    const QString message = "<b>50% off</b> & \"more\"\nSee you";
    setList(6, message);
    Recipients& list = m_app->recipients();
    list.nsListDataObject.append(list.nsListDataObject.at(0)); // "Skipped."
    list.nsListDataObject.append(RecipientEntry{"+15550001", "not this one"});
    applyExclusionList({"+15550001"}); // "Excluded."
    // Both checkboxes must be on for the appended duplicate to be skipped and the excluded number
    // to be left out.
    list._Skip_Duplicate_Chk = true;
    list._Exclusion_Chk = true;
    bool exportShownDuringRun = true;
    m_duringRun = [&] { exportShownDuringRun = m_sending->window().exportVisible; };
    pressSend();
    EXPECT_FALSE(exportShownDuringRun);
    EXPECT_TRUE(m_sending->window().exportVisible);
    EXPECT_TRUE(m_sending->window().exportEnabled);

    ExportDialogScript script;
    script.filters = {Status_Export_Option::NotSent};
    script.format = Format::Spreadsheet;
    // The chosen path has no extension, and the export writes "unsent.xlsx".
    pressExport(script, m_home.filePath("unsent"));
    const OpenpyxlSheet sheet = OpenpyxlSheet::read(m_home.filePath("unsent.xlsx"));
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    QList<QStringList> expected = {{"Number", "Message", "Current Status", "Sent Status"}};
    // Every row whose status is not the sent message should be in the sheet, in the run's row
    // order, with these four columns.
    for (const SendingRow& row : m_sending->rows().rows()) {
        if (row.Status != Sent)
            expected << QStringList{row.Number, row.Message, row.CurrentStatus, row.Status};
    }
    ASSERT_EQ(expected.size(), 4); // the failed send, the duplicate and the excluded number
    EXPECT_EQ(sheet.values(), expected);
    // After writing, the export opens the file in another application.
    EXPECT_EQ(m_ui->events().last().kind, ScriptedUiServices::Kind::OpenApp);

    script.filters = {Status_Export_Option::All};
    script.format = Format::Html;
    pressExport(script, m_home.filePath("status.HTML"));
    const QByteArray bytes = TestSupport::readFile(m_home.filePath("status.HTML"));
    ASSERT_FALSE(bytes.isEmpty());
    // The HTML file is UTF-16 with a byte order mark. Its length in 16-bit units is half the byte
    // count, minus one for the mark.
    const auto* units = reinterpret_cast<const char16_t*>(bytes.constData());
    ASSERT_EQ(units[0], u'\uFEFF'); // in this machine's byte order
    const QString page = QString::fromUtf16(units + 1, bytes.size() / 2 - 1);
    QTextBrowser view;
    view.resize(900, 700);
    view.setHtml(page);
    const QString shown = view.toPlainText();
    EXPECT_TRUE(shown.contains(message)) << shown.toStdString(); // as typed, on two lines
    for (const SendingRow& row : m_sending->rows().rows()) {
        // Each row's number and final status must appear in the rendered page text.
        EXPECT_TRUE(shown.contains(row.Number)) << row.Number.toStdString();
        EXPECT_TRUE(shown.contains(row.Status)) << row.Status.toStdString();
    }
    TestSupport::saveScreenshot(&view, "sending-status-export-html");
}

TEST_F(SendingExportTest, AskingForSentRowsWhenEveryDeviceFailedIsRefused) {
    selectModems({"dropsend"});
    setList(3);
    pressSend();
    // The only device fails every send, so no row has the sent status.
    ASSERT_EQ(rowsWithStatus(Sent), 0);

    ExportDialogScript script;
    script.filters = {Status_Export_Option::Sent};
    pressExport(script, m_home.filePath("sent"));
    // With nothing to write, the export shows an alert and creates no file.
    EXPECT_EQ(m_ui->alerts(), QStringList{"\nThere is no item for selected Export Option."});
    EXPECT_FALSE(QFile::exists(m_home.filePath("sent.txt")));

    // The same rows through the status export with no rows at all.
    m_ui->clear();
    // Calling `Export_Item_Function` with an empty list returns false and gives its own alert.
    EXPECT_FALSE(m_sending->statusExport().Export_Item_Function({}));
    EXPECT_EQ(m_ui->alerts(), QStringList{"\nSent items list is empty."});
}

} // namespace
