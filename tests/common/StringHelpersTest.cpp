/*
 * Tests the string helpers in table style: searching, trimming, substrings, replacing, cleaning
 * numbers, deleting files, and the alert and question wrappers. Pair is a character outside the
 * basic plane. It checks that lengths and positions count UTF-16 units, not characters. The last
 * test installs ScriptedUiServices, which records alerts and answers questions in order instead of
 * showing them.
 */
#include "common/StringHelpers.h"

#include "support/ScriptedUiServices.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString Pair = QStringLiteral("\U0001F600"); // one character, two UTF-16 units

TEST(StringHelpers, FindStr) {
    struct Case {
        QString text, sub;
        bool exact, caseless;
    };
    // An empty substring never counts as found, in either search, even in an empty or null text.
    const Case cases[] = {
        {"Message sent", "sent", true, true},
        {"Message SENT", "sent", false, true},
        {"OK", "", false, false},
        {"", "OK", false, false},
        {QString(), QString(), false, false},
        {"a" + Pair + "b", Pair, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Find_Str(c.text, c.sub), c.exact) << c.text.toStdString();
        EXPECT_EQ(Find_Str_Case_Insensitive(c.text, c.sub), c.caseless) << c.text.toStdString();
    }
}

TEST(StringHelpers, TrimStr) {
    const std::pair<QString, QString> cases[] = {
        {"  +44 7700\r\n", "+44 7700"},
        {QString::fromUtf8("\xEF\xBB\xBF"
                           "0123"),
         "0123"}, // a stray byte-order mark
        // White space, control and format characters go together, so one pass is enough.
        {QStringLiteral("\u200B 12 \u0007"), "12"},
        {"\x01 7", "7"},
        {QStringLiteral("\r\u00A0\u200E\t\u0000x"), "x"},
        {QStringLiteral("\t\u0001x\u0002 y\u0003\n"), "x\u0002 y"},
        {"\n\r\t ", ""},
        {Pair + " ", Pair},
        {"", ""},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(Trim_Str(in), out) << in.toStdString();
        // Trimming an expected output again must leave it unchanged, so one pass removes
        // everything that will ever be removed.
        EXPECT_EQ(Trim_Str(out), out) << in.toStdString();
    }
}

TEST(StringHelpers, SubstringsCountUtf16Units) {
    const QString s = "ab" + Pair + "c"; // five units
    EXPECT_EQ(Left_Str(s, -1), "");
    // Cutting at 3 splits the pair and keeps only its first unit.
    EXPECT_EQ(Left_Str(s, 3), "ab" + Pair.left(1));
    EXPECT_EQ(Left_Str(s, 5), s);
    EXPECT_EQ(Left_Str(s, 99), s);
    EXPECT_EQ(Left_Or_Empty(s, 5), s);
    // Unlike Left_Str, Left_Or_Empty gives an empty string when asked for more units than the
    // string has, and the whole string at exactly its length.
    EXPECT_EQ(Left_Or_Empty(s, 6), "");
    EXPECT_EQ(Left_Or_Empty(s, 4), "ab" + Pair);
    EXPECT_EQ(Mid_Str(s, 2), Pair + "c");
    EXPECT_EQ(Mid_Str(s, 5), "");
    // A start at or past the end gives an empty string.
    EXPECT_EQ(Mid_Str(s, 6), "");
    EXPECT_EQ(Right_Str(s, -3), "");
    EXPECT_EQ(Right_Str(s, 3), Pair + "c");
    EXPECT_EQ(Right_Str(s, 9), s);
}

TEST(StringHelpers, ReplaceAndCleanNumber) {
    EXPECT_EQ(Replace_Str("a\nb\nc", "\n", "|AP*|DX/"), "a|AP*|DX/b|AP*|DX/c");
    // An empty search text leaves the string unchanged instead of inserting between characters.
    EXPECT_EQ(Replace_Str("abc", "", "x"), "abc");
    EXPECT_EQ(Clean_Number(" +44 7700-900 123 "), "+447700900123");
    EXPECT_EQ(Clean_Number("\t0044-77\r\n"), "004477");
    // Spaces, dashes, tabs and line ends are dropped. Here only digits and a leading plus survive,
    // and a string of separators becomes empty.
    EXPECT_EQ(Clean_Number("- -"), "");
}

TEST(StringHelpers, DeleteFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(Delete_File(path));
    EXPECT_FALSE(QFile::exists(path));
    // A second delete of the same path reports failure.
    EXPECT_FALSE(Delete_File(path));
    EXPECT_FALSE(Delete_File(dir.path())); // never a folder
}

TEST(StringHelpers, AlertsAndQuestionsGoThroughTheUser) {
    ScriptedUiServices ui;
    ui.answerQuestions({true, false});
    Show_Alert("Device list is empty.");
    EXPECT_TRUE(Ask_Yes_No("Continue?"));
    EXPECT_FALSE(Ask_Yes_No("Again?"));
    // Show_Alert puts a line break before the message, so the recorded alert starts with \n.
    // Questions are recorded without one.
    EXPECT_EQ(ui.alerts(), QStringList{"\nDevice list is empty."});
    EXPECT_EQ(ui.questions(), (QStringList{"Continue?", "Again?"}));
}

} // namespace
