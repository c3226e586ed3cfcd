#include "ReaderTestWorkbook.h"
#include "app/ParvelAppDelegate.h"
#include "recipients/Load_Num_Info.h"
#include "spreadsheets/Excel_Dynamic_Msg.h"
#include "stores/DataFolder.h"
#include "support/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Alerts show a line break before their text.
QString alertOf(const QString& text) {
    return QLatin1Char('\n') + text;
}

const QString Corrupted = alertOf(
    QStringLiteral("Either file is corrupted or selected file contains invalid characters."));

QString cells(const QStringList& values) {
    QString xml = "<row>";
    for (const QString& value : values) {
        QString escaped = value.toHtmlEscaped();
        xml += QStringLiteral("<c t=\"inlineStr\"><is><t xml:space=\"preserve\">%1</t></is></c>")
                   .arg(escaped);
    }
    return xml + "</row>";
}

using Wizard = std::function<void(Excel_Dynamic_Msg&)>;

// The user of the main window: the recipient list, the Load from Spreadsheet command and the
// wizard it opens, played by a script.
class ExcelDynamicMsgTest : public ::testing::Test {
protected:
    QString save(const QString& rowsXml, const QString& name = "book.xlsx") {
        return ReaderTestWorkbook().addSheet("People", rowsXml).save(m_dir.filePath(name));
    }
    // Opens the wizard from the main window; wizard plays it. Returns whether it opened.
    bool loadThroughCommand(const Wizard& wizard) {
        bool opened = false;
        m_ui.setModalHandler([&](QObject* controller) {
            if (auto* question = qobject_cast<Load_Num_Info*>(controller)) {
                question->NOPressed();
                return question->resultCode();
            }
            auto* window = qobject_cast<Excel_Dynamic_Msg*>(controller);
            EXPECT_NE(window, nullptr);
            if (!window)
                return 0;
            opened = true;
            wizard(*window);
            return window->resultCode();
        });
        m_app.Excel_Msg_Load_Btn();
        return opened;
    }
    RecipientList list() { return m_app.recipients().nsListDataObject; }

    QTemporaryDir m_dir;
    ScriptedUiServices m_ui;
    ParvelAppDelegate m_app{DataFolder(m_dir.filePath("share/parvel"))};
};

// Each row's number with the message of its row, taken whole: spaces, line breaks and a text
// longer than one message stay; the title row and cells that are no numbers are refused.
TEST_F(ExcelDynamicMsgTest, NumbersWithMessagesTakeTheirRowsMessageWhole) {
    const QString longText = QString(1700, QLatin1Char('x'));
    const QString path =
        save(cells({"Mobile", "Name", "Message"}) + cells({"+44 7700 900001", "Anna", " Hi,\nA "}) +
             cells({"not a number", "Bob", "skipped"}) + cells({"07700900003", "Cy", longText}) +
             cells({"07700900004", "Di", ""}));
    ASSERT_TRUE(loadThroughCommand([&](Excel_Dynamic_Msg& window) {
        window.OKPressed();
        EXPECT_EQ(window.okTitle, "Finish");
        window.fileChosen(path);
        EXPECT_EQ(window.sheetItems, QStringList{"People"});
        EXPECT_EQ(window.columnTitles, (QStringList{"Mobile", "Name", "Message"}));
        window.numberColumnChosen(0);
        window.messageColumnChosen(2);
        window.OKPressed();
    }));
    EXPECT_EQ(list(),
              (RecipientList{
                  {"+447700900001", " Hi,\nA "}, {"07700900003", longText}, {"07700900004", ""}}));
    EXPECT_TRUE(m_ui.alerts().isEmpty()) << m_ui.alerts().join('|').toStdString();
    EXPECT_EQ(m_app.recipients()._gsm_list_count, "Total Numbers : 3");
}

// Placeholders go by column position: "<COL-3>" is column C although B's title is blank. They
// are filled in ascending order up to the row's width and at most 10, so "<COL-11>" and a
// placeholder beyond the row stay as typed, and a value holding a later placeholder has it
// filled as well. Two ticked number columns give two recipients per row with one message.
TEST_F(ExcelDynamicMsgTest, PersonalisedMessagesPutEachRowsValuesInTheirPlaces) {
    const QString path =
        save(cells({"Mobile", "", "Amount", "Home"}) + cells({"0611", "Anna", "12.50", "0612"}) +
             cells({"0621", "<COL-3> and <COL-1>", "7", ""}) + cells({"", "Nobody", "1", "0632"}));
    struct Case {
        QList<int> ticked;
        QString text;
        RecipientList expected;
    };
    const QList<Case> cases = {
        {{0},
         "Dear <COL-2>, pay <COL-3> <COL-11> <COL-5> <COL-2>",
         {{"0611", "Dear Anna, pay 12.50 <COL-11> <COL-5> Anna"},
          // "<COL-1>" came in after its own turn and stays; "<COL-3>" came in before its turn.
          {"0621", "Dear 7 and <COL-1>, pay 7 <COL-11> <COL-5> 7 and <COL-1>"}}},
        {{0, 3},
         "<COL-2> owes <COL-3>",
         {{"0611", "Anna owes 12.50"},
          {"0612", "Anna owes 12.50"},
          {"0621", "7 and <COL-1> owes 7"},
          {"0632", "Nobody owes 1"}}},
        {{0},
         "  No placeholder \n",
         {{"0611", "  No placeholder \n"}, {"0621", "  No placeholder \n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        m_app.recipients().removeAllEntries();
        QStringList placeholders;
        ASSERT_TRUE(loadThroughCommand([&](Excel_Dynamic_Msg& window) {
            window.Radio_Dyn_SMS_Pressed();
            window.OKPressed();
            window.fileChosen(path);
            window.OKPressed(); // nothing ticked yet
            for (int column : c.ticked)
                window.setColumnState(column, true);
            window.OKPressed();
            EXPECT_EQ(window.step, 2);
            for (int row = 0; row < window.DynSMSListData.size(); ++row)
                placeholders << window.Get_Item_Text(row, "Message") + "=" +
                                    window.Get_Item_Text(row, "Date");
            window.setTemplateText(c.text);
            window.OKPressed();
        }));
        EXPECT_EQ(placeholders, (QStringList{"Mobile=<COL-1>", "Untitled Column 2=<COL-2>",
                                             "Amount=<COL-3>", "Home=<COL-4>"}));
        EXPECT_EQ(list(), c.expected);
        EXPECT_EQ(m_ui.alerts(), QStringList{alertOf("No column is selected.")});
        m_ui.clear();
    }
}

// Every check before a forward step, in its order, with its message; the wizard stays where it
// is after each one.
TEST_F(ExcelDynamicMsgTest, SaysWhatIsMissingBeforeEachStep) {
    const QString good = save(cells({"Mobile", "Message"}) + cells({"0611", "Hi"}));
    const QString empty = save(QString(), "empty.xlsx");
    const QString notZip = m_dir.filePath("notes.xlsx");
    TestSupport::writeFile(notZip, "0611\n");
    struct Case {
        QString name;
        Wizard steps;
        QStringList alerts;
    };
    const auto open = [](int mode, const QString& path) {
        return [=](Excel_Dynamic_Msg& window) {
            if (mode == 1)
                window.Radio_Dyn_SMS_Pressed();
            window.OKPressed();
            if (!path.isEmpty())
                window.fileChosen(path);
        };
    };
    const QList<Case> cases = {
        {"no file", open(0, ""), {"Please select a valid file path."}},
        {"not a workbook",
         open(0, notZip),
         {Corrupted.mid(1), "Please select a valid excel file there is no sheet."}},
        {"no sheet chosen",
         [&](Excel_Dynamic_Msg& window) {
             open(0, good)(window);
             window.selectedSheet = -1;
         },
         {"Please select a sheet."}},
        {"no titles", open(0, empty), {"Please select a valid sheet there is no column."}},
        {"no number column", open(0, good), {"Please select a column for Mobile number."}},
        {"no message column",
         [&](Excel_Dynamic_Msg& window) {
             open(0, good)(window);
             window.numberColumnChosen(0);
         },
         {"Please select a column for Message."}},
        {"no column list", open(1, empty), {"There is no column."}},
        {"nothing ticked",
         [&](Excel_Dynamic_Msg& window) {
             open(1, good)(window);
             window.Select_ALL_Pressed();
             window.Clear_All_Pressed();
         },
         {"No column is selected."}},
        {"blank template",
         [&](Excel_Dynamic_Msg& window) {
             open(1, good)(window);
             window.selectUnselectToggled(true);
             window.OKPressed();
             window.setTemplateText(" \n\t ");
         },
         {"Please enter some text message."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        int stepBefore = -1;
        ASSERT_TRUE(loadThroughCommand([&](Excel_Dynamic_Msg& window) {
            c.steps(window);
            stepBefore = window.step;
            window.OKPressed();
            EXPECT_EQ(window.step, stepBefore);
            window.CancelPressed();
        }));
        QStringList expected;
        for (const QString& text : c.alerts)
            expected << alertOf(text);
        EXPECT_EQ(m_ui.alerts(), expected);
        EXPECT_TRUE(list().isEmpty());
        m_ui.clear();
    }
}

// The buttons carry the screen in their titles; Back from the workbook screen forgets the path,
// Back from the template keeps the choices; Close and Cancel end with 0 and reset the wizard.
TEST_F(ExcelDynamicMsgTest, ButtonsTitlesFollowTheScreensAndBackClearsThePath) {
    const QString path = save(cells({"Mobile", "Name"}) + cells({"0611", "Anna"}));
    Excel_Dynamic_Msg window;
    const auto titles = [&] {
        return QStringList{QString::number(window.step), window.okTitle, window.backTitle,
                           window.cancelVisible ? "cancel" : "-"};
    };
    EXPECT_EQ(titles(), (QStringList{"0", "Continue", "Close", "-"}));
    window.Radio_Dyn_SMS_Pressed();
    window.OKPressed();
    EXPECT_EQ(titles(), (QStringList{"1", "Next", "Back", "cancel"}));
    EXPECT_TRUE(window.Other_SMS_Info_label.startsWith("Browse the location of Excel file which"));
    window.fileChosen(path);
    EXPECT_EQ(window.sheet_label,
              "Select the sheet containing phone numbers and data to create dynamic messages :");
    window.setColumnState(0, true);
    window.setColumnState(1, true);
    EXPECT_TRUE(window._select_unselect_Chk);
    window.OKPressed();
    EXPECT_EQ(titles(), (QStringList{"2", "Finish", "Back", "cancel"}));
    EXPECT_TRUE(window.templatePageVisible);
    EXPECT_FALSE(window.secondScreenVisible);
    window.BackPressed();
    EXPECT_EQ(titles(), (QStringList{"1", "Next", "Back", "cancel"}));
    EXPECT_EQ(window.file_path, path);
    EXPECT_EQ(window.Get_Selection_State(1), 1);
    window.BackPressed();
    EXPECT_EQ(titles(), (QStringList{"0", "Continue", "Close", "-"}));
    EXPECT_TRUE(window.file_path.isEmpty());
    EXPECT_TRUE(window.firstScreenVisible);
    window.Radio_Exl_SMS_Pressed();
    window.OKPressed();
    EXPECT_EQ(titles(), (QStringList{"1", "Finish", "Back", "cancel"}));
    window.OKPressed();
    EXPECT_EQ(m_ui.alerts(), QStringList{alertOf("Please select a valid file path.")});

    window.close_form();
    EXPECT_EQ(window.resultCode(), 0);
    EXPECT_EQ(titles(), (QStringList{"0", "Continue", "Close", "-"}));
    EXPECT_EQ(window.EXEL_OR_DYN_SMS, 0);
    EXPECT_TRUE(window.ListData.isEmpty());
    EXPECT_EQ(window.number_col, -1);
}

// A placeholder goes into the template where the cursor is, or over the selected text; the
// list must hold it and exactly one row must be picked.
TEST_F(ExcelDynamicMsgTest, InsertsThePickedPlaceholderAtTheCursor) {
    const QString path = save(cells({"Mobile", "Name", "Amount"}) + cells({"0611", "Anna", "3"}));
    Excel_Dynamic_Msg window;
    window.Use_ColPressed();
    EXPECT_EQ(m_ui.alerts(), QStringList{alertOf("Column list is empty.")});
    m_ui.clear();

    window.Radio_Dyn_SMS_Pressed();
    window.OKPressed();
    window.fileChosen(path);
    window.setColumnState(0, true);
    window.OKPressed();
    EXPECT_EQ(window.placeholderSelection, QList<int>{0});
    window.setTemplateText("Dear , you owe XX.");
    window.setTemplateSelection(5, 0);
    window.setPlaceholderSelection({1});
    window.Use_ColPressed();
    EXPECT_EQ(window._messageEdit, "Dear <COL-2>, you owe XX.");
    window.setTemplateSelection(22, 2);
    window.doubleClickInTable(2);
    EXPECT_EQ(window._messageEdit, "Dear <COL-2>, you owe <COL-2>.");
    window.setPlaceholderSelection({});
    window.doubleClickInTable(2);
    EXPECT_EQ(window._messageEdit, "Dear <COL-2>, you owe <COL-2><COL-3>.");
    EXPECT_EQ(window.templateSelectionStart, 36);

    window.setPlaceholderSelection({});
    window.Use_ColPressed();
    window.setPlaceholderSelection({0, 2});
    window.Use_ColPressed();
    window.doubleClickInTable(0);
    EXPECT_EQ(m_ui.alerts(),
              (QStringList{alertOf("Please select at least one record from the column list to "
                                   "continue."),
                           alertOf("Please select only one record to continue."),
                           alertOf("Please select only one record to update.")}));
    EXPECT_EQ(window._messageEdit, "Dear <COL-2>, you owe <COL-2><COL-3>.");
}

// At most 50,000 rows of a sheet are used, the title row among them; a sheet of 50,001 rows
// loses its last row like a longer one loses every row after row 50,000.
TEST_F(ExcelDynamicMsgTest, UsesTheFirstFiftyThousandRowsOfALongSheet) {
    for (const int rows : {50000, 50001, 60000}) {
        SCOPED_TRACE(rows);
        QString xml = cells({"Mobile", "Message"});
        for (int row = 2; row <= rows; ++row)
            xml += cells({QStringLiteral("0770%1").arg(row, 7, 10, QLatin1Char('0')),
                          QStringLiteral("Row %1").arg(row)});
        const QString path = save(xml, QStringLiteral("rows-%1.xlsx").arg(rows));
        m_app.recipients().removeAllEntries();
        ASSERT_TRUE(loadThroughCommand([&](Excel_Dynamic_Msg& window) {
            window.OKPressed();
            window.fileChosen(path);
            window.numberColumnChosen(0);
            window.messageColumnChosen(1);
            window.OKPressed();
            EXPECT_EQ(window.rowsInSheet(), rows);
            EXPECT_EQ(window.rowsUsed(), 50000);
        }));
        ASSERT_EQ(list().size(), 49999);
        EXPECT_EQ(list().first(), (RecipientEntry{"07700000002", "Row 2"}));
        EXPECT_EQ(list().last(), (RecipientEntry{"07700050000", "Row 50000"}));
    }
}

// The main window's typed number goes in first; a list that should be replaced is replaced only
// when the wizard brings numbers; an import that brings none says so.
TEST_F(ExcelDynamicMsgTest, GuardsTheTypedNumberAndKeepsTheListWhenNothingComes) {
    const QString titlesOnly = save(cells({"Mobile", "Message"}));
    m_app._numberEdit = "0699";
    EXPECT_FALSE(loadThroughCommand([](Excel_Dynamic_Msg&) {}));
    EXPECT_EQ(m_ui.alerts(), QStringList{alertOf("Please insert entered number to the list.")});
    m_ui.clear();

    m_app._numberEdit.clear();
    m_app.recipients().Create_Num_Msg_List("0600", "kept");
    int questions = 0;
    m_ui.setModalHandler([&](QObject* controller) {
        if (auto* question = qobject_cast<Load_Num_Info*>(controller)) {
            ++questions;
            question->YESPressed();
            return question->resultCode();
        }
        auto& window = *qobject_cast<Excel_Dynamic_Msg*>(controller);
        window.OKPressed();
        window.fileChosen(titlesOnly);
        window.numberColumnChosen(0);
        window.messageColumnChosen(1);
        window.OKPressed();
        return window.resultCode();
    });
    m_app.Excel_Msg_Load_Btn();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(list(), (RecipientList{{"0600", "kept"}}));
    EXPECT_EQ(m_ui.alerts(), QStringList{Corrupted});
}

} // namespace
