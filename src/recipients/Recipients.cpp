/*
 * Holds the recipient list and composer state, and routes admission questions to NumberAdmission,
 * which is built over the same list and exclusion list. Single changes end in notifyChanged, which
 * emits changed() for the bound windows. Bulk paths append through Insert_Admitted_Number without
 * notifying and call Update_List_Count once at the end.
 */
#include "recipients/Recipients.h"

#include "common/StringHelpers.h"
#include "recipients/MessageComposer.h"

namespace {

const QString InvalidNumberText = QStringLiteral("Please enter a valid phone number.");
const QString NumberExistsText = QStringLiteral("Entered number already exists.");
const QString NumberExcludedText = QStringLiteral("Entered number is in exclusion list.");
const QString ListCountFormat = QStringLiteral("Total Numbers : %1");

} // namespace

Recipients::Recipients(QObject* parent)
    : QObject(parent)
    , _gsm_list_count(ListCountFormat.arg(0))
    , _Msg_char_count(MessageComposer::Long_SMS_Calculation(0)) {}

QString Recipients::typedNumberRefusal(const QString& number, const QString& ownNumber) {
    // The tests run in order, so only the first refusal is reported: validity first, then
    // duplicates (only when _Skip_Duplicate_Chk is set, and never against the entry's own number),
    // then exclusion (only when _Exclusion_Chk is set).
    if (NumberAdmission::Clean_Admissible_Number(number).isEmpty())
        return InvalidNumberText;
    if (_Skip_Duplicate_Chk && number != ownNumber && Check_Duplicate_Number(number))
        return NumberExistsText;
    if (_Exclusion_Chk && Check_Exclusion_Number(number))
        return NumberExcludedText;
    return QString();
}

QString Recipients::Num_Able_To_insert(const QString& raw) {
    return m_admission.Num_Able_To_insert(raw, _Skip_Duplicate_Chk, _Exclusion_Chk);
}

bool Recipients::Check_Duplicate_Number(const QString& number) {
    return m_admission.Check_Duplicate_Number(number);
}

bool Recipients::Check_Exclusion_Number(const QString& number) {
    return m_admission.Check_Exclusion_Number(number);
}

void Recipients::Create_Num_Msg_List(const QString& number, const QString& message_val) {
    // A number that trims to nothing is dropped without appending or recounting.
    const QString trimmed = Trim_Str(number);
    if (trimmed.isEmpty())
        return;
    appendEntry(trimmed, message_val);
    Update_List_Count();
}

bool Recipients::Insert_Admitted_Number(const QString& raw, const QString& message) {
    const QString number = Num_Able_To_insert(raw);
    if (number.isEmpty())
        return false;
    appendEntry(number, message);
    return true;
}

void Recipients::appendEntry(const QString& number, const QString& message) {
    nsListDataObject.append({number, message});
    m_admission.numberAppended(number);
    // The composer's text is remembered as applied the first time a number takes it.
    if (prev_composer_msg.isEmpty() && !composerText.isEmpty())
        prev_composer_msg = composerText;
}

void Recipients::Update_List_Count() {
    // E.g. three entries give "Total Numbers : 3".
    _gsm_list_count = ListCountFormat.arg(nsListDataObject.size());
    notifyChanged();
}

void Recipients::textDidChange(const QString& text) {
    composerText = text;
    // Text over MaxMessageLength is capped and the capped copy is pushed to the composer, so the
    // character count below is computed on the text that is kept.
    if (composerText.size() > MaxMessageLength) {
        composerText = MessageComposer::Cap_Message(composerText);
        MessageComposer::setComposerCopy(composerText);
    }
    _Msg_char_count = MessageComposer::Long_SMS_Calculation(composerText.size());
    notifyChanged();
}

void Recipients::notifyChanged() {
    emit changed();
}
