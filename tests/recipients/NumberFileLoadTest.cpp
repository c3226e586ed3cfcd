/*
 * Loads number files through the Load command of the fixture's controller and checks the stored
 * numbers, the alerts and the recorded UI events. The cases cover each accepted extension, several
 * text encodings and RTF. They also cover the background load, with its progress values and
 * wait-sheet events, the replace, append or cancel question shown when the list is not empty, and
 * files that add nothing. Huge inputs check that one oversized line or a million lines still load.
 * Each case writes its bytes into the fixture's temporary folder and waits for the load to end.
 */
#include "RecipientsFixture.h"

#include "recipients/Load_Num_Info.h"

#include "support/TestSupport.h"

#include <QStringEncoder>

namespace {

class NumberFileLoadTest : public RecipientsFixture {};

// Encodes the text with a byte-order mark, so the loader must recognise the UTF-16 variant from
// the file's first bytes.
QByteArray utf16WithMark(const QString& text, QStringConverter::Encoding encoding) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

TEST_F(NumberFileLoadTest, EachFormatYieldsItsNumbers) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList expected;
    };
    // In the ".txt" case, spaces, dashes, braces and the trailing backslash are stripped.
    // "0633,0644" is refused because a text line may not hold a comma, and "44+1" is refused
    // because its plus is not first.
    const Case cases[] = {
        {"crlf.txt",
         "0611 111 111\r\n+44-7700-900123\r\n{0622}\\\r\n0633,0644\r\n44+1\r\n",
         {"0611111111", "+447700900123", "0622"}},
        {"upper.TXT", "0655\n", {"0655"}},
        // Carriage returns end CSV lines; a line without a comma holds no number.
        {"list.csv", "0611,{0622}, 0633 \r0644\r,0655,,x\r\n", {"0611", "0622", "0633", "0655"}},
        // Line feeds do not: "0622\n0633" is one field and refused; "0644\n" is trimmed.
        {"lf.csv", "0611,0622\n0633,0644\n", {"0611", "0644"}},
        {"utf16.txt",
         utf16WithMark("0611\r\n\u00C9mile\r\n0622\r\n", QStringConverter::Utf16LE),
         {"0611", "0622"}},
        {"utf16be.csv", utf16WithMark("0611,0622\r", QStringConverter::Utf16BE), {"0611", "0622"}},
        {"latin1.txt",
         "Num\xe9ros de t\xe9l\xe9phone des \xe9l\xe8ves de l'\xe9"
         "cole, class\xe9s par "
         "ann\xe9"
         "e\n0611\n0622\n",
         {"0611", "0622"}},
        {"doc.rtf",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial "
         "0699;}}{\\colortbl;\\red0\\green0\\blue0;}"
         "{\\*\\generator Writer 0698;}{\\info{\\title 0697}}\\f0\\fs24 Ren\\'e9\\par\n"
         "+33 612-345-678\\par 0611\\line 0622\\par\\uc1\\u8364?0633\\par}",
         {"+33612345678", "0611", "0622"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before each file, so every case is checked on its own numbers and the replace
        // question is never asked.
        m_list.nsListDataObject.clear();
        m_ui.clear();
        loadThroughCommand(writeFile(c.name, c.bytes));
        EXPECT_EQ(numbers(), c.expected);
        EXPECT_TRUE(m_ui.alerts().isEmpty()) << m_ui.alerts().join('|').toStdString();
    }
    // m_ui is cleared on each pass, so only the last file's chooser event is left: one entry
    // listing the offered extensions.
    EXPECT_EQ(eventTexts(ScriptedUiServices::Kind::OpenFile),
              QStringList{"txt,TXT,rtf,RTF,csv,CSV"});
}

TEST_F(NumberFileLoadTest, LoadRunsBehindTheWaitSheetWithSendDisabled) {
    m_app.textDidChange("Welcome");
    // Skipping duplicates matters here: i % 20000 repeats each of 20000 numbers, so 30000 lines
    // store 20000 entries.
    m_list._Skip_Duplicate_Chk = true;
    QByteArray bytes;
    for (int i = 0; i < 30000; ++i)
        bytes += QByteArray::number(600000000 + i % 20000) + "\n";
    m_ui.setOpenFile(writeFile("many.txt", bytes));
    m_app.Load_Number();

    // These are read right after Load_Number returns, while the load is still running in the
    // background.
    EXPECT_TRUE(m_app.isLoadingNumbers());
    EXPECT_FALSE(m_app.sendButtonEnabled);
    EXPECT_FALSE(m_app.numberEditEnabled);
    EXPECT_TRUE(m_app.composerReadOnly);
    QSet<int> progress;
    // Samples the progress value on each poll. Three or more distinct values, -1 at the end among
    // them, show the list filling in steps.
    ASSERT_TRUE(TestSupport::waitUntil([&] {
        progress.insert(m_app.numberLoadProgress);
        return !m_app.isLoadingNumbers();
    }));
    EXPECT_TRUE(m_app.sendButtonEnabled);
    EXPECT_TRUE(m_app.numberEditEnabled);
    EXPECT_EQ(m_app.numberLoadProgress, -1);
    EXPECT_GE(progress.size(), 3) << "the list filled in steps";
    EXPECT_EQ(m_list.nsListDataObject.size(), 20000);
    // The message of each entry is the composer text set by textDidChange.
    EXPECT_EQ(m_list.nsListDataObject.first(), (RecipientEntry{"600000000", "Welcome"}));
    EXPECT_EQ(m_list._gsm_list_count, "Total Numbers : 20000");
    EXPECT_TRUE(m_ui.alerts().isEmpty());

    QList<ScriptedUiServices::Kind> waits;
    for (const auto& event : m_ui.events()) {
        if (event.kind == ScriptedUiServices::Kind::ShowWait ||
            event.kind == ScriptedUiServices::Kind::HideWait)
            waits << event.kind;
    }
    // Exactly one wait sheet is shown and then hidden for the whole load.
    EXPECT_EQ(waits,
              (QList{ScriptedUiServices::Kind::ShowWait, ScriptedUiServices::Kind::HideWait}));
}

TEST_F(NumberFileLoadTest, ReplaceAppendOrCancel) {
    const QString path = writeFile("two.txt", "0622\n0633\n");
    // The answers are 1 for replace, 0 for append, and CancelCode, which ends the command before
    // the file chooser opens.
    const struct {
        int answer;
        QStringList expected;
        bool chooserOpened;
    } cases[] = {
        {1, {"0622", "0633"}, true},
        {0, {"0611", "0622", "0633"}, true},
        {Load_Num_Info::CancelCode, {"0611"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        m_list.nsListDataObject = {{"0611", "old"}};
        m_ui.clear();
        answerReplaceOrAppend(c.answer);
        loadThroughCommand(path);
        EXPECT_EQ(numbers(), c.expected);
        EXPECT_EQ(eventTexts(ScriptedUiServices::Kind::Modal), QStringList{"Load_Num_Info"});
        EXPECT_EQ(eventTexts(ScriptedUiServices::Kind::OpenFile).size(), c.chooserOpened ? 1 : 0);
    }
    // An empty list is not asked about.
    m_list.nsListDataObject.clear();
    m_ui.clear();
    loadThroughCommand(path);
    EXPECT_TRUE(eventTexts(ScriptedUiServices::Kind::Modal).isEmpty());
}

// Each file must end with the "nothing added" alert while the one listed number stays and Send is
// enabled again.
TEST_F(NumberFileLoadTest, BadFilesAreReportedAndEarlierNumbersStay) {
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 7919) % 256);
    const std::pair<QString, QByteArray> cases[] = {
        {"empty.txt", ""},
        {"only-mark.txt", "\xEF\xBB\xBF"},
        {"binary.txt", binary},
        {"binary.rtf", binary},
        {"no-comma.csv", "0622\r0633\r"},
        {"comma.txt", "0622,0633\n"},
        {"refused.txt", "0611\nabc\n0611\n"}, // every number already listed
    };
    m_list._Skip_Duplicate_Chk = true;
    // Append is chosen, so the existing "0611" stays, and with duplicates skipped, refused.txt
    // adds nothing.
    answerReplaceOrAppend(0);
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name.toStdString());
        m_list.nsListDataObject = {{"0611", ""}};
        m_ui.clear();
        loadThroughCommand(writeFile(name, bytes));
        EXPECT_EQ(m_ui.alerts(), QStringList{NothingAddedText});
        EXPECT_EQ(numbers(), QStringList{"0611"});
        EXPECT_TRUE(m_app.sendButtonEnabled);
    }
    m_ui.clear();
    // Calls the load directly with a path that does not exist, bypassing the chooser. The same
    // alert is expected.
    m_app.Load_NUM_Thread(m_dir.filePath("missing.txt"));
    waitForLoad();
    EXPECT_EQ(m_ui.alerts(), QStringList{NothingAddedText});
}

TEST_F(NumberFileLoadTest, HugeLinesAndMillionsOfLines) {
    // The 10 MiB line of digits is far beyond 20 characters and is refused without losing the
    // lines around it.
    QByteArray longLine = "0611\n" + QByteArray(10 * 1024 * 1024, '7') + "\n0622\n";
    loadThroughCommand(writeFile("long.txt", longLine));
    EXPECT_EQ(numbers(), (QStringList{"0611", "0622"}));

    m_list.nsListDataObject.clear();
    QByteArray million;
    million.reserve(12 * 1000000);
    // Numbers run from 100000000 to 100999999, so the last stored entry shows that every line was
    // kept in order.
    for (int i = 0; i < 1000000; ++i)
        million += QByteArray::number(100000000 + i) + "\r\n";
    loadThroughCommand(writeFile("million.txt", million));
    EXPECT_EQ(m_list.nsListDataObject.size(), 1000000);
    EXPECT_EQ(m_list.nsListDataObject.last().Number, "100999999");
    EXPECT_TRUE(m_ui.alerts().isEmpty());
}

} // namespace
