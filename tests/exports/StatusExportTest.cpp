/*
 * Runs StatusExport::Export_Item_Function() end to end with the user scripted: ExportDialogScript
 * answers the filter and format dialogs, and ScriptedUiServices supplies the save path and records
 * each modal, alert, wait and open event. A full export goes filter dialog, format dialog, save
 * panel, wait sheet with progress, hiding it, the open-file window, then opening the file. Each
 * test checks which of these steps happen when the user cancels, the filter matches nothing or the
 * write fails, and reads the written file back to see which rows passed.
 */
#include "exports/StatusExport.h"
#include "exports/Export_Option.h"
#include "exports/Open_Export_Log.h"
#include "exports/Status_Export_Option.h"
#include "support/ExportDialogScript.h"
#include "support/OpenpyxlReadBack.h"
#include "support/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using Format = RecordExport::Format;
using Kind = ScriptedUiServices::Kind;

// The one status text the Sent filter keeps; everything else counts as not sent.
const QString Sent = "Message sent successfully.";

RecordExport::Layout layout() {
    RecordExport::Layout layout;
    layout.textTitle = "[ Parvel - Sent Items]";
    layout.htmlName = "Sent Items";
    layout.fileName = "Status";
    layout.fields = {{"Number", "\t", 60, false}, {"Sent Status", "\t", 60, false}};
    // Index 1 is "Sent Status", the column the filter reads in these tests.
    layout.statusField = 1;
    return layout;
}

class StatusExportTest : public ::testing::Test {
protected:
    // Runs the export of rows with the user as scripted; the owner stands for the window.
    void runExport(const QList<QStringList>& rows, const ExportDialogScript& script) {
        // The handler must be in place before the export, which opens its modal dialogs during the
        // call.
        m_ui.setModalHandler(script.handler());
        m_export.Export_Item_Function(rows);
    }
    QList<Kind> kinds() const {
        QList<Kind> kinds;
        for (const auto& event : m_ui.events())
            kinds << event.kind;
        return kinds;
    }

    QTemporaryDir m_dir;
    ScriptedUiServices m_ui;
    QObject m_owner;
    StatusExport m_export{&m_owner, layout()};
};

// Only +441 and +444 are sent; "Excluded." counts as not sent like the errors and stops.
const QList<QStringList> Mixed = {{"+441", Sent},
                                  {"+442", "Error : +CMS ERROR: 500."},
                                  {"+443", "Excluded."},
                                  {"+444", Sent},
                                  {"+445", "Stopped."}};

TEST_F(StatusExportTest, TheChosenRecordsAreWrittenInTheChosenFormatAndOpened) {
    const struct {
        int filter;
        Format format;
        const char* chosen;
        const char* written;
        QStringList numbers;
    } cases[] = {
        {Status_Export_Option::All,
         Format::Spreadsheet,
         "all",
         "all.xlsx",
         {"+441", "+442", "+443", "+444", "+445"}},
        {Status_Export_Option::Sent,
         Format::Spreadsheet,
         "sent.XLSX",
         "sent.XLSX",
         {"+441", "+444"}},
        {Status_Export_Option::NotSent,
         Format::Spreadsheet,
         "unsent.txt",
         "unsent.txt.xlsx",
         {"+442", "+443", "+445"}},
    };
    for (const auto& c : cases) {
        // Events are cleared so that each case checks only its own sequence.
        m_ui.clear();
        m_ui.setSaveFile(m_dir.filePath(c.chosen));
        ExportDialogScript script;
        script.filters = {c.filter};
        script.format = c.format;
        runExport(Mixed, script);

        const QString written = m_dir.filePath(c.written);
        EXPECT_EQ(kinds(),
                  (QList<Kind>{Kind::Modal, Kind::Modal, Kind::SaveFile, Kind::ShowWait,
                               Kind::WaitProgress, Kind::HideWait, Kind::Modal, Kind::OpenApp}));
        // The save panel is asked for the chosen format's extension, here "xlsx" in every case.
        EXPECT_EQ(m_ui.events().at(2).text, "xlsx");
        EXPECT_EQ(m_ui.events().last().text, written);
        // The open-file window keeps the final path, extension included, for its OK button.
        EXPECT_EQ(m_export.Open_Export_Files().lastExportPath(), written);
        const OpenpyxlSheet sheet = OpenpyxlSheet::read(written);
        ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
        QStringList numbers;
        // mid(1) skips the title row.
        for (const QStringList& row : sheet.values().mid(1))
            numbers << row.at(0);
        EXPECT_EQ(numbers, c.numbers) << c.written;
        EXPECT_EQ(sheet.values().at(0), (QStringList{"Number", "Sent Status"}));
    }
}

TEST_F(StatusExportTest, AFilterNothingPassesIsRefusedAndTheDialogStaysOpen) {
    const QList<QStringList> allFailed = {{"+441", "Device Connection Error!"},
                                          {"+442", "Stopped."}};
    m_ui.setSaveFile(m_dir.filePath("report"));
    ExportDialogScript script;
    // Sent finds nothing, so the alert shows and the dialog stays; the script then picks NotSent,
    // which passes both rows and writes in the default text format.
    script.filters = {Status_Export_Option::Sent, Status_Export_Option::NotSent};
    runExport(allFailed, script);

    EXPECT_EQ(m_ui.alerts(), QStringList{"\nThere is no item for selected Export Option."});
    EXPECT_EQ(m_export.Status_Export_Opt_Wnd().filterChoice(), Status_Export_Option::NotSent);
    // The radios are back at All for the next opening, though the choice stays NotSent.
    EXPECT_TRUE(m_export.Status_Export_Opt_Wnd().allTicked()); // ready for the next opening
    // "report" gained ".txt" because the format dialog was left at text.
    EXPECT_FALSE(TestSupport::readFile(m_dir.filePath("report.txt")).isEmpty());

    // Only sent wanted, none sent: the user gives up with Cancel and nothing is written.
    m_ui.clear();
    script.filters = {Status_Export_Option::Sent};
    m_ui.setSaveFile(m_dir.filePath("nothing"));
    // After the alert, the filter dialog is cancelled, so no format dialog or save panel follows
    // and the choice goes back to All.
    runExport(allFailed, script);
    EXPECT_EQ(m_ui.alerts(), QStringList{"\nThere is no item for selected Export Option."});
    EXPECT_EQ(m_export.Status_Export_Opt_Wnd().filterChoice(), Status_Export_Option::All);
    EXPECT_EQ(kinds(), (QList<Kind>{Kind::Modal, Kind::Alert}));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("nothing.txt")));
}

TEST_F(StatusExportTest, CancellingTheFormatOrTheSavePanelWritesNothing) {
    ExportDialogScript script;
    script.cancelFormat = true;
    m_ui.setSaveFile(m_dir.filePath("x"));
    // Cancelling the format dialog stops before the save panel and puts the choice back to Text.
    runExport(Mixed, script);
    EXPECT_EQ(kinds(), (QList<Kind>{Kind::Modal, Kind::Modal}));
    EXPECT_EQ(m_export.Export_Opt_Wnd().formatChoice(), Format::Text);

    m_ui.clear();
    // An empty path stands for a cancelled save panel: no wait sheet, and the folder stays empty.
    m_ui.setSaveFile(QString());
    runExport(Mixed, ExportDialogScript{});
    EXPECT_EQ(kinds(), (QList<Kind>{Kind::Modal, Kind::Modal, Kind::SaveFile}));
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

TEST_F(StatusExportTest, AnExportThatCannotBeWrittenSaysSoAndOffersNoFile) {
    m_ui.setSaveFile(m_dir.filePath("missing/report.html"));
    ExportDialogScript script;
    script.format = Format::Html;
    runExport(Mixed, script);
    // The wait sheet is shown and hidden with no progress, then the alert replaces the open-file
    // window.
    EXPECT_EQ(m_ui.alerts(), QStringList{"\nError in file accessing."});
    EXPECT_EQ(kinds(), (QList<Kind>{Kind::Modal, Kind::Modal, Kind::SaveFile, Kind::ShowWait,
                                    Kind::HideWait, Kind::Alert}));
}

TEST_F(StatusExportTest, ALongExportShowsProgressWhileTheWindowKeepsRunning) {
    QList<QStringList> rows;
    // Every third row, counting from 0, is "Stopped.", the rest are sent.
    for (int i = 0; i < 100000; ++i)
        rows << QStringList{QStringLiteral("+44770090%1").arg(i), i % 3 ? Sent : "Stopped."};
    // A timer of the window's thread: it ticks only while that thread serves its events.
    int ticks = 0;
    // A 1 ms timer on this thread; a positive tick count proves the thread kept serving its events
    // during the export.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(1);
    for (const Format format : {Format::Html, Format::Spreadsheet}) {
        m_ui.clear();
        ticks = 0;
        m_ui.setSaveFile(m_dir.filePath("long"));
        ExportDialogScript script;
        script.format = format;
        runExport(rows, script);

        QStringList progress;
        for (const auto& event : m_ui.events()) {
            if (event.kind == Kind::WaitProgress)
                progress << event.text;
        }
        // The first report is "1000/…", so progress comes every 1000 rows: 100000 rows give at
        // least 100 reports.
        ASSERT_GE(progress.size(), 100);
        // The spreadsheet counts its title row too.
        const QString total = format == Format::Spreadsheet ? "100001" : "100000";
        EXPECT_EQ(progress.first(), "1000/" + total);
        EXPECT_EQ(progress.last(), total + "/" + total);
        EXPECT_GT(ticks, 0);
    }
}

TEST(ExportDialogs, TheFormatDialogOpensAtTextAndCancelPutsTheChoiceBack) {
    Export_Option dialog;
    QList<int> codes;
    QObject::connect(&dialog, &Export_Option::finished, [&codes](int code) { codes << code; });
    // Ticking xlsx unticks the others.
    dialog.Export_In_Xlsx_RD();
    EXPECT_TRUE(dialog.xlsxTicked());
    EXPECT_FALSE(dialog.textTicked() || dialog.htmlTicked());
    // OK keeps Spreadsheet as the choice but puts the tick back on text for the next opening.
    dialog.OKPressed();
    EXPECT_EQ(dialog.formatChoice(), Format::Spreadsheet);
    EXPECT_TRUE(dialog.textTicked());

    dialog.Export_In_Html_RD();
    EXPECT_EQ(dialog.formatChoice(), Format::Html);
    // Cancel drops the Html choice back to Text; finished() reports 1 for OK, then 0 for Cancel.
    dialog.CancelPressed();
    EXPECT_EQ(dialog.formatChoice(), Format::Text);
    EXPECT_TRUE(dialog.textTicked());
    EXPECT_EQ(codes, (QList<int>{1, 0}));
}

TEST(ExportDialogs, TheOpenFileWindowOpensOnlyWhenTickedAndSaysWhenNothingCanOpenIt) {
    ScriptedUiServices ui;
    Open_Export_Log window;
    window.setLastExportPath("/tmp/out/report.html");
    // The open box starts ticked, so OK asks to open the last export path.
    EXPECT_TRUE(window.openTicked());
    window.OKPressed();
    EXPECT_EQ(ui.events().last().kind, Kind::OpenApp);
    EXPECT_EQ(ui.events().last().text, "/tmp/out/report.html");

    ui.clear();
    window.setOpenTicked(false);
    // Unticked, OK opens nothing, and the box is ticked again afterwards.
    window.OKPressed();
    EXPECT_TRUE(ui.events().isEmpty());
    EXPECT_TRUE(window.openTicked()); // ticked again for the next export

    window.setOpenTicked(false);
    // Cancel ticks the box again too.
    window.CancelPressed();
    EXPECT_TRUE(window.openTicked());

    // When opening fails, the alert gives the file's path instead.
    ui.setOpenAppResult(false);
    window.OKPressed();
    EXPECT_EQ(ui.alerts(), QStringList{"\nNo application is set up on this computer to open this "
                                       "type of file. The exported file is "
                                       "here:\n\n/tmp/out/report.html"});
}

} // namespace
