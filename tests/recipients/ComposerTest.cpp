/*
 * Checks GsmAlphabet::Check_UNICODE_Message and the composer that RecipientsFixture wires up as
 * m_app and m_list. Each text change or unicode checkbox click caps the composer text at 1600
 * UTF-16 units without splitting a surrogate pair and rewrites the character counter.
 * Create_Num_Msg_List appends a number and text entry and remembers the first non-empty text it
 * was given.
 */
#include "RecipientsFixture.h"

#include "pdu/GsmAlphabet.h"
#include "recipients/MessageComposer.h"

namespace {

TEST(GsmAlphabet, GsmSevenBitTest) {
    const std::pair<QString, bool> cases[] = {
        {"", false},
        {"Price: 5\u20AC [net] {~^|\\} @home_", false},
        {"page one\fpage two\r\n", false},
        {"\u00C7a va, \u00C9mile? \u00E9t\u00E9 \u00F1 \u00DF \u00BF\u00A1", false},
        {"\u0393\u0394\u0398\u039B\u039E\u03A0\u03A3\u03A6\u03A8\u03A9", false},
        {"`quoted`", true},
        {"fa\u00E7ade", true},
        {"col1\tcol2", true},
        {"\u03C9", true}, // small omega
        {"\u00E1", true}, // a with acute
        {"\U0001F600", true},
    };
    // true means the text needs UCS-2; empty text, escaped extension characters and the Greek
    // capitals stay in the GSM alphabet.
    for (const auto& [message, unicode] : cases)
        EXPECT_EQ(GsmAlphabet::Check_UNICODE_Message(message), unicode) << message.toStdString();

    int inside = 0;
    // Tests each 16-bit unit on its own; 137 fixes the exact size of the accepted set, so adding
    // or dropping any character changes the count.
    for (int unit = 0; unit <= 0xFFFF; ++unit)
        inside += GsmAlphabet::Check_UNICODE_Message(QString(QChar(unit))) ? 0 : 1;
    EXPECT_EQ(inside, 137);
}

class ComposerTest : public RecipientsFixture {};

TEST_F(ComposerTest, CapAndCounterOnEveryChange) {
    m_app.textDidChange("Hello \U0001F600");
    EXPECT_EQ(m_list._Msg_char_count, "8 Characters"); // the emoji counts 2

    const QString pasted(2000, QLatin1Char('x'));
    m_app.textDidChange(pasted);
    // Pasted text beyond 1600 units is cut, and composerCopy returns the same capped text.
    EXPECT_EQ(m_list.composerText, pasted.left(1600));
    EXPECT_EQ(m_list._Msg_char_count, "1600 Characters");
    EXPECT_EQ(MessageComposer::composerCopy(), pasted.left(1600));

    // A character of two units across the boundary goes as a whole.
    const QString straddling = QString(1599, QLatin1Char('a')) + "\U0001F600b";
    m_app.textDidChange(straddling);
    EXPECT_EQ(m_list.composerText, QString(1599, QLatin1Char('a')));
    EXPECT_EQ(m_list._Msg_char_count, "1599 Characters");
    const QString fitting = QString(1598, QLatin1Char('a')) + "\U0001F600b";
    m_app.textDidChange(fitting);
    // 1598 units plus the pair is exactly 1600, so the pair stays and only the trailing "b" is
    // cut.
    EXPECT_EQ(m_list.composerText, fitting.left(1600));
}

TEST_F(ComposerTest, UnicodeBoxCapsButLeavesTheCounterAlone) {
    m_app.textDidChange("Gr\u00FC\u00DFe");
    m_app.Unicode_Chk(true);
    EXPECT_TRUE(m_app._Unicode_SMS_Chk);
    // Clicking the box does not recount; the counter still shows the five characters from the last
    // text change.
    EXPECT_EQ(m_list._Msg_char_count, "5 Characters");
    // Text put in by other means is capped when the box is clicked.
    m_list.composerText = QString(1700, QLatin1Char('z'));
    m_app.Unicode_Chk(false);
    EXPECT_EQ(m_list.composerText.size(), 1600);
    EXPECT_EQ(m_list._Msg_char_count, "1600 Characters");
}

TEST_F(ComposerTest, FirstAppliedTextIsRemembered) {
    m_app.Create_Num_Msg_List("0611", "");
    EXPECT_EQ(m_list.prev_composer_msg, "");
    m_app.textDidChange("Meeting at ten");
    m_app.Create_Num_Msg_List("0622", m_list.composerText);
    EXPECT_EQ(m_list.prev_composer_msg, "Meeting at ten");
    m_app.textDidChange("Changed");
    m_app.Create_Num_Msg_List("0633", m_list.composerText);
    // The remembered text stays the first non-empty one, while the newest list entry carries the
    // changed text.
    EXPECT_EQ(m_list.prev_composer_msg, "Meeting at ten");
    EXPECT_EQ(m_list.nsListDataObject.last(), (RecipientEntry{"0633", "Changed"}));
}

} // namespace
