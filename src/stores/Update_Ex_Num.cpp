/*
 * Backs the dialog that edits one number of the exclusion wizard's list. fillFrom loads the row,
 * setNumberText trims what is typed, and OKPressed checks a changed number with the wizard before
 * replacing it. end resets every field and reports the code through finished.
 */
#include "stores/Update_Ex_Num.h"

#include "common/SharedTypes.h"
#include "common/StringHelpers.h"
#include "stores/Exclusion_Wizard.h"

namespace {
const QString InvalidNumberText = QStringLiteral("Please enter a valid phone number.");
const QString NumberExistsText = QStringLiteral("Entered number already exists.");
} // namespace

Update_Ex_Num::Update_Ex_Num(Exclusion_Wizard& wizard, QObject* parent)
    : QObject(parent)
    , m_wizard(wizard) {}

void Update_Ex_Num::fillFrom(int row, const QString& number) {
    m_row = row;
    m_original = number;
    m_number = number;
    // Rows are shown counting from 1, so row 0 shows "1".
    m_row_index = QString::number(row + 1);
    emit changed();
}

void Update_Ex_Num::setNumberText(const QString& text) {
    m_number = Left_Str(text, MaxNumberLength);
    emit changed();
}

void Update_Ex_Num::OKPressed() {
    // An unchanged number skips the check and the replacement but still sets back_flag and ends
    // with 1.
    if (m_number != m_original) {
        QString cleaned;
        const auto acceptance = m_wizard.checkNumber(m_number, false, &cleaned, m_row);
        if (acceptance != Exclusion_Wizard::Acceptance::Accepted) {
            // Any outcome other than Accepted or Duplicate shows the invalid-number text.
            Show_Alert(acceptance == Exclusion_Wizard::Acceptance::Duplicate ? NumberExistsText
                                                                             : InvalidNumberText);
            // The view watches this counter and moves the focus to the number field whenever it
            // grows.
            ++numberFocusRequests;
            emit changed();
            return;
        }
        m_wizard.replaceNumber(m_row, cleaned);
    }
    m_wizard.back_flag = true;
    end(1);
}

void Update_Ex_Num::CancelPressed() {
    end(0);
}

// m_result survives the reset, so resultCode still gives the code after the fields are cleared.
void Update_Ex_Num::end(int code) {
    m_result = code;
    m_number.clear();
    m_row_index.clear();
    m_original.clear();
    m_row = -1;
    emit changed();
    emit finished(code);
}
