/*
 * Drives the templates window and its editor through their command handlers, with scripted answers
 * standing in for modal runs, questions, alerts and file pickers. The fixture wires a Recipients
 * composer to the store, so using a template edits the composer text and selection. Loading runs
 * on a worker and the buttons become enabled when it ends, so tests that read the list wait for
 * that flag. The editor is the store's own UpdateTemp, reached through a reference. The last test
 * shows the real widgets and saves screenshots of both.
 */
#include "stores/ui/TemplatesWindow.h"
#include "recipients/Recipients.h"
#include "stores/Templates.h"
#include "stores/UpdateTemp.h"
#include "stores/ui/UpdateTempDialog.h"

#include "support/ScriptedUiServices.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Alerts as the user sees them: a line break, then the text.
QStringList shown(const QStringList& texts) {
    QStringList result;
    for (const QString& text : texts)
        result << "\n" + text;
    return result;
}

class TemplatesWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder.ensureDataFiles();
        m_templates.setComposer(&m_composer);
    }

    QByteArray stored() const { return TestSupport::readFile(m_folder.templatesFile()); }
    void store(const QByteArray& bytes) const {
        TestSupport::writeFile(m_folder.templatesFile(), bytes);
    }
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        const QString path = m_home.filePath(name);
        TestSupport::writeFile(path, bytes);
        return path;
    }
    void load() {
        m_templates.Load_Thread();
        // Load_Thread returns before the file is read; buttonsEnabled turning true marks the list
        // as ready, so wait for it before looking at the list.
        ASSERT_TRUE(TestSupport::waitUntil([this] { return m_templates.buttonsEnabled; }));
    }
    void setComposer(const QString& text, qsizetype start, qsizetype length) {
        m_composer.textDidChange(text);
        m_composer.composerSelectionStart = start;
        m_composer.composerSelectionLength = length;
    }

    QTemporaryDir m_home;
    ScriptedUiServices m_ui;
    DataFolder m_folder{m_home.filePath("parvel")};
    Recipients m_composer;
    Templates m_templates{m_folder};
    // Declared after m_templates, because it refers into that object.
    UpdateTemp& m_editor = m_templates.editor();
};

TEST_F(TemplatesWindowTest, UsingATemplateReplacesTheComposerSelection) {
    store("Dear Ann\nSale ends today\n");
    int closedWith = -1;
    QObject::connect(&m_templates, &Templates::finished, [&](int code) { closedWith = code; });
    // Open_Template_Wnd hands control to this handler as its modal run; whatever it returns is the
    // window's result, here the code passed to finished by the successful use.
    m_ui.setModalHandler([&](QObject*) {
        EXPECT_TRUE(TestSupport::waitUntil([&] { return m_templates.buttonsEnabled; }));
        m_templates.Use_template_Btn(); // nothing selected
        m_templates.setSelectedRows({0, 1});
        m_templates.Use_template_Btn();
        m_templates.Create_Template_List("added in the window");
        // Selection start 6 and length 4 cover NAME, so the chosen template replaces exactly that
        // word.
        setComposer("Hello NAME, see you", 6, 4);
        m_templates.setSelectedRows({0});
        m_templates.Use_template_Btn();
        return closedWith;
    });
    EXPECT_EQ(m_templates.Open_Template_Wnd(), 1);
    EXPECT_EQ(m_composer.composerText, "Hello Dear Ann, see you");
    EXPECT_EQ(m_composer._Msg_char_count, "23 Characters");
    // Length 23 is 6 + 8 + 9 kept characters, and the cursor lands at 6 + 8 = 14, just past the
    // inserted Dear Ann.
    EXPECT_EQ(m_composer.composerSelectionStart, 14);
    EXPECT_EQ(m_ui.alerts(),
              shown((QStringList{Templates::NoSelectionText, Templates::SelectOnlyOneText})));
    // Using a template writes the list back.
    EXPECT_EQ(stored(), "Dear Ann\nSale ends today\nadded in the window\n");
}

TEST_F(TemplatesWindowTest, TheComposerNeverPassesTheLongestMessage) {
    m_templates.Create_Template_List(QString(100, u't'));
    m_templates.setSelectedRows({0});
    const QString composer(1550, u'c');

    // With 1550 characters and the cursor at the end, the 100-character template would reach 1650,
    // so the store asks before inserting.
    setComposer(composer, 1550, 0);
    m_ui.answerQuestions({false});
    m_templates.Use_template_Btn();
    // Declining the question leaves the composer untouched.
    EXPECT_EQ(m_composer.composerText, composer);

    // Accepting inserts only as much of the template as fits: 1600 - 1550 = 50 characters.
    m_ui.answerQuestions({true});
    m_templates.Use_template_Btn();
    EXPECT_EQ(m_composer.composerText, composer + QString(50, u't'));
    EXPECT_EQ(m_composer._Msg_char_count, "1600 Characters");
    EXPECT_EQ(m_ui.questions(), QStringList(2, Templates::LimitQuestion));

    // Replacing a selection counts what goes out: 1550 - 60 + 100 fits without a question.
    setComposer(composer, 10, 60);
    m_templates.Use_template_Btn();
    EXPECT_EQ(m_composer.composerText.size(), 1590);
    EXPECT_EQ(m_ui.questions().size(), 2);
}

TEST_F(TemplatesWindowTest, EditorAddsAndChangesTemplates) {
    m_templates.Create_Template_List("Sale ends today");
    m_templates.Create_Template_List("Dear Ann");
    QList<std::function<int()>> steps;
    // Each modal run of the editor takes the next step from the list and reports the code the
    // editor finished with, or -1 if it stayed open.
    m_ui.setModalHandler([&](QObject* dialog) {
        EXPECT_EQ(dialog, &m_editor);
        int code = -1;
        QObject::connect(&m_editor, &UpdateTemp::finished, [&](int c) { code = c; });
        steps.takeFirst()();
        // Disconnecting matters because the lambda holds a reference to code, a local of this run.
        QObject::disconnect(&m_editor, &UpdateTemp::finished, nullptr, nullptr);
        return code;
    });

    // Adding: empty text, a text that exists, then a new one cut to the longest message.
    steps = {[&] {
        EXPECT_EQ(m_editor.windowTitle, "Add Templates");
        // A failed OK leaves the editor open with an alert, so one run can try several texts in
        // turn.
        m_editor.textDidChange("  \n ");
        m_editor.OKPressed();
        // Trimmed, this equals the existing Dear Ann and is refused as a duplicate.
        m_editor.textDidChange(" Dear Ann\n");
        m_editor.OKPressed();
        // The editor cuts the text to 1600 characters as it changes, before OK is pressed.
        m_editor.textDidChange(QString(2000, u'n'));
        EXPECT_EQ(m_editor.Update_m_templ_msg_str.size(), 1600);
        EXPECT_EQ(m_editor.Update_m_st_msg_cnt, "1600 Characters");
        m_editor.OKPressed();
        // A successful add resets the counter for the next template.
        EXPECT_EQ(m_editor.Update_m_st_msg_cnt, "0 Characters");
        return 0;
    }};
    m_templates.AddNew_Btn();
    EXPECT_EQ(m_templates.nsTemplateListData(),
              (QStringList{"Sale ends today", "Dear Ann", QString(1600, u'n')}));

    // Editing: unchanged is accepted; the text of another row is refused; a new text replaces.
    steps = {[&] {
                 EXPECT_EQ(m_editor.windowTitle, "Update Templates");
                 EXPECT_EQ(m_editor.Update_m_templ_msg_str, "Dear Ann");
                 EXPECT_EQ(m_editor.Update_m_st_msg_cnt, "8 Characters");
                 m_editor.OKPressed();
                 return 0;
             },
             [&] {
                 // Text of another row is refused, but text equal to this row's own after trimming
                 // is accepted.
                 m_editor.textDidChange("Sale ends today");
                 m_editor.OKPressed();
                 m_editor.textDidChange("Dear Ann ");
                 m_editor.OKPressed(); // only white space around it changed
                 return 0;
             },
             [&] {
                 m_editor.textDidChange("Dear Bob");
                 m_editor.OKPressed();
                 return 0;
             },
             [&] {
                 m_editor.textDidChange("Never stored");
                 // Cancel discards the typed text, so the row keeps Dear Bob.
                 m_editor.CancelPressed();
                 return 0;
             }};
    // Four editor runs follow, two from the Update button and two from double clicks, each
    // consuming one step; the step list must be empty afterwards.
    m_templates.setSelectedRows({1});
    m_templates.Update_Btn();
    m_templates.doubleClickInTable();
    m_templates.Update_Btn();
    m_templates.doubleClickInTable();
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(m_templates.nsTemplateListData(),
              (QStringList{"Sale ends today", "Dear Bob", QString(1600, u'n')}));
    EXPECT_EQ(m_ui.alerts(), shown((QStringList{UpdateTemp::EmptyText, UpdateTemp::ExistsText,
                                                UpdateTemp::ExistsText})));
}

TEST_F(TemplatesWindowTest, CommandsSayWhatIsMissing) {
    struct Case {
        QList<int> selection;
        std::function<void()> command;
        QString alert;
    };
    const QList<Case> onEmptyList = {
        {{}, [&] { m_templates.Update_Btn(); }, Templates::NumberListEmptyText},
        {{}, [&] { m_templates.Clear_Sel_Btn(); }, Templates::ListEmptyText},
        {{}, [&] { m_templates.Clear_All_Btn(); }, Templates::ItemsListEmptyText},
        {{}, [&] { m_templates.Use_template_Btn(); }, Templates::ListEmptyText},
    };
    const QList<Case> onTwoTemplates = {
        {{}, [&] { m_templates.Update_Btn(); }, Templates::NoSelectionText},
        {{}, [&] { m_templates.Clear_Sel_Btn(); }, Templates::NoSelectionText},
        {{0, 1}, [&] { m_templates.Update_Btn(); }, Templates::SelectOnlyOneToUpdateText},
        {{0, 1}, [&] { m_templates.doubleClickInTable(); }, Templates::SelectOnlyOneToUpdateText},
        {{0, 1}, [&] { m_templates.Use_template_Btn(); }, Templates::SelectOnlyOneText},
    };
    // With no templates each command reports the empty list, each with its own wording.
    for (const Case& c : onEmptyList) {
        m_ui.clear();
        c.command();
        EXPECT_EQ(m_ui.alerts(), shown(QStringList{c.alert}));
    }
    m_templates.Create_Template_List("one");
    m_templates.Create_Template_List("two");
    // With two templates, a missing or multiple selection is reported instead, and no command
    // changes the list.
    for (const Case& c : onTwoTemplates) {
        m_ui.clear();
        m_templates.setSelectedRows(c.selection);
        c.command();
        EXPECT_EQ(m_ui.alerts(), shown(QStringList{c.alert}));
    }
    EXPECT_EQ(m_templates.nsTemplateListData().size(), 2);
}

TEST_F(TemplatesWindowTest, DeletionsReachTheFileOnCloseAndDeleteAllAtOnce) {
    store("one\ntwo\nthree\n");
    load();
    m_templates.setSelectedRows({0, 2});
    m_templates.Clear_Sel_Btn();
    EXPECT_EQ(m_templates.nsTemplateListData(), QStringList{"two"});
    // Removing rows 0 and 2 leaves one row, and the selection now names that remaining row 0.
    EXPECT_EQ(m_templates.selectedRows(), QList<int>{0});
    // Deleting touches only the list in memory; Cancel_Btn is what writes the shorter list to the
    // file.
    EXPECT_EQ(stored(), "one\ntwo\nthree\n");
    m_templates.Cancel_Btn();
    EXPECT_EQ(stored(), "two\n");

    load();
    m_ui.answerQuestions({true});
    // Clear All asks once and, on yes, empties the file straight away rather than waiting for the
    // window to close.
    m_templates.Clear_All_Btn();
    EXPECT_EQ(m_ui.questions(), QStringList{Templates::ClearAllQuestion});
    EXPECT_EQ(stored(), QByteArray());
    EXPECT_EQ(m_templates._templ_list_count, "Total Items : 0");
}

TEST_F(TemplatesWindowTest, ClosingBeforeTheFileIsReadKeepsIt) {
    store("one\ntwo\n");
    m_templates.Load_Thread();
    // Cancel comes straight after the load starts, possibly before the list has been read; the
    // file must still hold both lines afterwards.
    m_templates.Cancel_Btn();
    ASSERT_TRUE(TestSupport::waitUntil([this] { return m_templates.buttonsEnabled; }));
    EXPECT_EQ(stored(), "one\ntwo\n");
}

TEST_F(TemplatesWindowTest, ImportsTextCsvAndRtf) {
    const QString separator(76, u'=');
    const QString exported = separator + "\n\n\t\t\t[ Parvel - Templates]\t\t\t\n\n" + separator +
                             "\n" + "Sale ends today\n" + separator + "\n" + "Dear Ann\n" +
                             separator + "\n";
    // The exported file is UTF-16 in the platform's byte order, led by a byte-order mark, and
    // carries the separator lines and heading that the import skips.
    QByteArray utf16(reinterpret_cast<const char*>(u"\uFEFF"), 2);
    utf16 += QByteArray(reinterpret_cast<const char*>(exported.utf16()), exported.size() * 2);
    struct Case {
        QString name;
        QByteArray bytes;
        QStringList added;
    };
    // CSV fields are split on commas and on CRLF, LF or CR and trimmed, and the upper-case
    // extension is still recognised; RTF paragraphs become templates, escaped bytes are decoded
    // and the font table is left out.
    const Case cases[] = {
        {"export.txt", utf16, {"Sale ends today", "Dear Ann"}},
        {"list.CSV", "a,b\r\nc\nd , e\r", {"a", "b", "c", "d", "e"}},
        {"note.rtf",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 First line\\par Second \\'e9t\\'e9\\par}",
         {"First line", "Second \u00e9t\u00e9"}},
    };
    for (const Case& c : cases) {
        m_templates.clearList();
        m_ui.clear();
        m_ui.setOpenFile(writeFile(c.name, c.bytes));
        m_templates.Import_Btn();
        EXPECT_EQ(m_templates.nsTemplateListData(), c.added) << c.name.toStdString();
        EXPECT_TRUE(m_ui.alerts().isEmpty()) << c.name.toStdString();
    }

    // Nothing new, no text, no file.
    m_ui.clear();
    m_ui.setOpenFile(writeFile("blank.txt", "\n \n" + separator.toUtf8() + "\n"));
    m_templates.Import_Btn();
    m_ui.setOpenFile(writeFile("empty.csv", ""));
    m_templates.Import_Btn();
    m_ui.setOpenFile(m_home.filePath("missing.txt"));
    m_templates.Import_Btn();
    EXPECT_EQ(m_ui.alerts(),
              shown((QStringList{Templates::ImportFailedText, Templates::ImportFailedText,
                                 Templates::InvalidFileText})));
    EXPECT_EQ(m_templates.nsTemplateListData().size(), 2);
}

TEST_F(TemplatesWindowTest, WindowAndEditorShowTheTemplates) {
    QByteArray bytes;
    for (int i = 0; i < 30; ++i)
        bytes += "Offer " + QByteArray::number(i) + ": two for one|AP*|DX/until Sunday\n";
    store(bytes);
    TemplatesWindow view(&m_templates);
    view.show();
    // The view is built over the store before loading, and its table must show all 30 rows once
    // loading ends.
    load();
    auto* table = view.findChild<QTableView*>();
    EXPECT_EQ(table->model()->rowCount(), 30);
    table->selectRow(3);
    EXPECT_EQ(m_templates.selectedRows(), QList<int>{3});
    EXPECT_GT(QFileInfo(TestSupport::saveScreenshot(&view, "templates-window")).size(), 0);

    m_editor.prepareEditing(3);
    UpdateTempDialog editor(&m_editor);
    editor.show();
    auto* text = editor.findChild<QPlainTextEdit*>();
    // The editor shows the stored marker as a real line break.
    EXPECT_EQ(text->toPlainText(), "Offer 3: two for one\nuntil Sunday");
    text->setPlainText(QString(1700, u'x'));
    // The text widget itself is held to 1600 characters, and the counter follows it.
    EXPECT_EQ(text->toPlainText().size(), 1600);
    EXPECT_EQ(m_editor.Update_m_st_msg_cnt, "1600 Characters");
    EXPECT_GT(QFileInfo(TestSupport::saveScreenshot(&editor, "template-editor")).size(), 0);
    m_editor.CancelPressed();
}

} // namespace
