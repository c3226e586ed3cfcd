/*
 * Checks the number rules of the recipient list against tables of input and expected output.
 * Check_Ph_Number is the plain format check, and it returns true when a number is refused.
 * Clean_Admissible_Number strips spaces, dashes and line ends and then applies the length and
 * plus-sign rules. A NumberAdmission instance reads a recipient list and an exclusion list that
 * the test keeps and changes. The index tests report each change through numberAppended,
 * numberRemoved, numberReplaced or a rebuild call, and then query Check_Duplicate_Number or
 * Check_Exclusion_Number.
 */
#include "recipients/NumberAdmission.h"
#include "common/PhoneNumberCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberAdmission, PhoneNumberTest) {
    // One row per input: the number, whether a comma is allowed, and whether Check_Ph_Number must
    // report it as invalid.
    struct Case {
        QString number;
        bool commaAllowed;
        bool invalid;
    };
    const Case cases[] = {
        {"0612345678", false, false},
        {" +44 ", false, false}, // trimmed first
        {"+-+-", false, false},  // the test itself allows "+" and "-" anywhere
        {"12345678901234567890", false, false},
        {"123456789012345678901", false, true},
        {"", false, true},
        {"   ", false, true},
        {"0612 345", false, true}, // inner space: cleaning removes it, the test does not
        {"061a", false, true},
        {"\u0661\u0662", false, true}, // digits of other scripts
        {"0612,0613", false, true},
        {"0612,0613", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check_Ph_Number(c.number, c.commaAllowed), c.invalid)
            << c.number.toStdString() << " comma " << c.commaAllowed;
}

TEST(NumberAdmission, CleaningAndTheNumberRule) {
    // Each pair is the raw text and the admitted result, where "" means refused. The limit is 20
    // characters with the plus sign counted. "+1234567890123456789" has a plus and 19 digits and
    // is kept, while "+12345678901234567890" has 21 characters and is refused. A plus is accepted
    // only as the first character, once.
    const std::pair<QString, QString> cases[] = {
        {"+44 7700-900 123", "+447700900123"},
        {"  0612 34 56 78\r", "0612345678"},
        {"12345678901234567890", "12345678901234567890"},
        {"1234-5678 9012-3456 7890", "12345678901234567890"},
        {"123456789012345678901", ""},
        {"+1234567890123456789", "+1234567890123456789"},
        {"+12345678901234567890", ""},
        {"+", ""}, // a number holds at least one digit
        {"+ - ", ""},
        {"44+7700", ""},
        {"++44", ""},
        {"0044+", ""},
        {"- -", ""},
        {"", ""},
        {"0612,345", ""},
        {"06l2345678", ""},
        {"0612\n345", ""},
    };
    for (const auto& [raw, admitted] : cases)
        EXPECT_EQ(NumberAdmission::Clean_Admissible_Number(raw), admitted) << raw.toStdString();
}

TEST(NumberAdmission, DuplicatesAndExclusionsByExactNumber) {
    // The list holds one number and the exclusion list another. The second argument of
    // Num_Able_To_insert enables the duplicate check and the third enables the exclusion check.
    RecipientList list = {{"+447700900123", ""}};
    QStringList excluded = {"0611111111"};
    NumberAdmission admission(list, excluded);

    // "+" and "00" are different numbers.
    EXPECT_EQ(admission.Num_Able_To_insert("0044 7700 900123", true, true), "00447700900123");
    // The cleaned "+447700900123" is already listed, so the duplicate check refuses it. With the
    // check off, the same input is returned cleaned.
    EXPECT_EQ(admission.Num_Able_To_insert("+44 7700-900123", true, false), "");
    EXPECT_EQ(admission.Num_Able_To_insert("+44 7700-900123", false, false), "+447700900123");
    // The cleaned form matches the excluded "0611111111" exactly, so it is refused only while the
    // exclusion check is on.
    EXPECT_EQ(admission.Num_Able_To_insert("0611-111-111", false, true), "");
    EXPECT_EQ(admission.Num_Able_To_insert("0611-111-111", false, false), "0611111111");
    EXPECT_EQ(admission.Num_Able_To_insert("+33611111111", true, true), "+33611111111");
}

TEST(NumberAdmission, IndexFollowsTheReportedChangesOfTheList) {
    RecipientList list;
    const QStringList excluded;
    NumberAdmission admission(list, excluded);
    // The index counts occurrences: "0611" is reported twice, so one removal still leaves it
    // counted.
    for (const QString number : {"0611", "0611", "0622"}) {
        list.append({number, ""});
        admission.numberAppended(number);
    }
    EXPECT_TRUE(admission.Check_Duplicate_Number("0611"));

    list.removeAt(0);
    admission.numberRemoved("0611");
    EXPECT_TRUE(admission.Check_Duplicate_Number("0611")) << "one 0611 is still listed";
    list.removeAt(0);
    admission.numberRemoved("0611");
    EXPECT_FALSE(admission.Check_Duplicate_Number("0611"));

    // The entry is changed in place, so numberReplaced must report both the old and the new number
    // for the index to follow.
    list[0].Number = "0633";
    admission.numberReplaced("0622", "0633");
    EXPECT_FALSE(admission.Check_Duplicate_Number("0622"));
    EXPECT_TRUE(admission.Check_Duplicate_Number("0633"));

    // Wholesale changes: rebuilt on request, and a change of length is caught on its own.
    list = {{"0644", ""}, {"0655", ""}};
    EXPECT_TRUE(admission.Check_Duplicate_Number("0655"));
    EXPECT_FALSE(admission.Check_Duplicate_Number("0633"));
    // This edit keeps the length at two, so rebuildIndex is needed before "0666" is seen and
    // "0655" is dropped.
    list[1].Number = "0666";
    admission.rebuildIndex();
    EXPECT_TRUE(admission.Check_Duplicate_Number("0666"));
    EXPECT_FALSE(admission.Check_Duplicate_Number("0655"));
}

TEST(NumberAdmission, ExclusionIndexFollowsTheExclusionNumbers) {
    const RecipientList list;
    QStringList excluded;
    NumberAdmission admission(list, excluded);
    EXPECT_FALSE(admission.Check_Exclusion_Number("0611"));
    // Going from zero to two exclusions changes the length, so the index follows without a call.
    excluded = {"0611", "0622"};
    EXPECT_TRUE(admission.Check_Exclusion_Number("0611"));
    // This same-length edit is seen only after rebuildExclusionIndex.
    excluded[0] = "0633";
    admission.rebuildExclusionIndex();
    EXPECT_FALSE(admission.Check_Exclusion_Number("0611"));
    EXPECT_TRUE(admission.Check_Exclusion_Number("0633"));
}

} // namespace
