/*
 * Admits numbers in stages. Clean_Admissible_Number cleans a number and checks its form;
 * Num_Able_To_insert then consults the duplicate and exclusion indexes. The recipient index counts
 * entries per number, so removing one of two equal numbers keeps the other indexed; the exclusion
 * index is a plain set. Every look-up first calls catchUpWithLists.
 */
#include "recipients/NumberAdmission.h"

#include "common/PhoneNumberCheck.h"
#include "common/StringHelpers.h"

#include <algorithm>

namespace {

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

NumberAdmission::NumberAdmission(const RecipientList& recipients, const QStringList& exclusions)
    : m_recipients(recipients)
    , m_exclusions(exclusions) {
    rebuildIndex();
    rebuildExclusionIndex();
}

QString NumberAdmission::Clean_Admissible_Number(const QString& raw) {
    const QString cleaned = Clean_Number(raw);
    // A true result from Check_Ph_Number refuses the number.
    if (cleaned.isEmpty() || Check_Ph_Number(cleaned, false))
        return QString();
    // A "+" is allowed only as the first character, and a number holds at least one digit.
    if (cleaned.indexOf(QLatin1Char('+'), 1) >= 0 ||
        !std::any_of(cleaned.begin(), cleaned.end(), isAsciiDigit))
        return QString();
    return cleaned;
}

QString NumberAdmission::Num_Able_To_insert(const QString& raw, bool skipDuplicates,
                                            bool applyExclusion) {
    const QString cleaned = Clean_Admissible_Number(raw);
    if (cleaned.isEmpty())
        return QString();
    // The duplicate test comes before the exclusion test. Either one is skipped when its flag is
    // false.
    if (skipDuplicates && Check_Duplicate_Number(cleaned))
        return QString();
    if (applyExclusion && Check_Exclusion_Number(cleaned))
        return QString();
    return cleaned;
}

bool NumberAdmission::Check_Duplicate_Number(const QString& number) {
    catchUpWithLists();
    return m_numberCounts.contains(number);
}

bool NumberAdmission::Check_Exclusion_Number(const QString& number) {
    catchUpWithLists();
    return m_excluded.contains(number);
}

void NumberAdmission::numberAppended(const QString& number) {
    // operator[] adds a missing number with count 0 before the increment. The recorded length
    // moves too, so catchUpWithLists does not rebuild after a reported append.
    ++m_numberCounts[number];
    ++m_indexedRecipients;
}

void NumberAdmission::numberRemoved(const QString& number) {
    const auto it = m_numberCounts.find(number);
    // A count going from 2 to 1 keeps the key; going from 1 to 0 erases it, so contains returns
    // false. For a number that is not indexed, only the recorded length drops.
    if (it != m_numberCounts.end() && --it.value() <= 0)
        m_numberCounts.erase(it);
    --m_indexedRecipients;
}

void NumberAdmission::numberReplaced(const QString& oldNumber, const QString& newNumber) {
    // The recorded length ends where it started, so the two changes to it cancel out.
    numberRemoved(oldNumber);
    numberAppended(newNumber);
}

void NumberAdmission::rebuildIndex() {
    m_numberCounts.clear();
    m_numberCounts.reserve(m_recipients.size());
    for (const RecipientEntry& entry : m_recipients)
        ++m_numberCounts[entry.Number];
    m_indexedRecipients = m_recipients.size();
}

void NumberAdmission::rebuildExclusionIndex() {
    m_excluded = QSet<QString>(m_exclusions.begin(), m_exclusions.end());
    m_indexedExclusions = m_exclusions.size();
}

// Only the lengths are compared. An unreported change that leaves a list the same length is not
// noticed here.
void NumberAdmission::catchUpWithLists() {
    if (m_indexedRecipients != m_recipients.size())
        rebuildIndex();
    if (m_indexedExclusions != m_exclusions.size())
        rebuildExclusionIndex();
}
