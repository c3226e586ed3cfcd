#pragma once

#include "common/SharedTypes.h"

#include <QHash>
#include <QSet>
#include <QStringList>

// Decides which phone numbers may enter the recipient list: the number test, the cleaning, and
// the duplicate and exclusion look-ups. The look-ups keep exact, case-sensitive string equality
// but go through hash indexes, so admitting n numbers costs O(n) instead of O(n^2).
//
// Both lists belong to Recipients, which owns this index; the indexes follow them. Whoever changes
// the recipient list tells the index: numberAppended / numberRemoved / numberReplaced for single
// entries, rebuildIndex after anything else (clearing, reordering, replacing the whole list).
// A change of the list's length that was not reported is still caught at the next look-up; an
// in-place change of a number must be reported. The exclusion numbers are re-indexed with
// rebuildExclusionIndex whenever they are replaced. Main thread only, except the two static
// functions, which are pure.
class NumberAdmission {
public:
    NumberAdmission(const RecipientList& recipients, const QStringList& exclusions);

    // The part of admission that needs no list: the number without spaces and hyphens when it
    // is 1 to 20 characters, all digits except an optional "+" in first place, with at least
    // one digit; otherwise "".
    static QString Clean_Admissible_Number(const QString& raw);

    // The number to store, or "" when it is refused (malformed, a duplicate while duplicates
    // are skipped, or excluded while the exclusion lists apply).
    QString Num_Able_To_insert(const QString& raw, bool skipDuplicates, bool applyExclusion);

    // True when an entry of the recipient list has exactly this number.
    bool Check_Duplicate_Number(const QString& number);
    // True when the exclusion numbers hold exactly this number.
    bool Check_Exclusion_Number(const QString& number);

    void numberAppended(const QString& number);
    void numberRemoved(const QString& number);
    void numberReplaced(const QString& oldNumber, const QString& newNumber);
    void rebuildIndex();
    void rebuildExclusionIndex();

private:
    void catchUpWithLists();

    const RecipientList& m_recipients;
    const QStringList& m_exclusions;
    // How many entries of the recipient list hold each number (duplicates may be allowed).
    QHash<QString, int> m_numberCounts;
    qsizetype m_indexedRecipients = 0;
    QSet<QString> m_excluded;
    qsizetype m_indexedExclusions = 0;
};
