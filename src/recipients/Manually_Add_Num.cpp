/*
 * Holds the add-numbers editor's text and line count for the view. OKPressed splits the trimmed
 * text into lines and then tab-separated pieces. Each piece goes with the composer text to
 * Recipients, which decides whether to admit it. end clears the editor for the next run.
 */
#include "recipients/Manually_Add_Num.h"

#include "common/StringHelpers.h"
#include "common/UiServices.h"
#include "recipients/Recipients.h"

const QString Manually_Add_Num::NothingToInsertText = QStringLiteral("No item to insert in list.");

Manually_Add_Num::Manually_Add_Num(Recipients& recipients, QObject* parent)
    : QObject(parent)
    , m_recipients(recipients) {}

void Manually_Add_Num::textDidChange(const QString& text, int laidOutLines) {
    _numberEdit = text;
    // The count shown is never below 1, so an empty editor reporting 0 lines shows "1".
    m_st_cnt = QString::number(std::max(1, laidOutLines));
    emit changed();
}

void Manually_Add_Num::OKPressed() {
    const QString text = Trim_Str(_numberEdit);
    if (text.isEmpty()) {
        Show_Alert(NothingToInsertText);
        // Nothing is entered, so the window stays open and the counter is bumped so the view gives
        // the editor the focus.
        ++editorFocusRequests;
        emit changed();
        return;
    }
    UiServices::instance().showWait(this);
    const QString message = m_recipients.composerText;
    // For example, "123\t456\n789" gives three insert calls: 123, 456 and 789.
    for (const QStringView line : QStringView(text).tokenize(QLatin1Char('\n'))) {
        // Tab-separated pieces are separate numbers; anything else on a line is one number.
        for (const QStringView piece : line.tokenize(QLatin1Char('\t')))
            m_recipients.Insert_Admitted_Number(piece.toString(), message);
    }
    // The list count is refreshed once after every piece has been offered, not once per number.
    m_recipients.Update_List_Count();
    UiServices::instance().hideWait(this);
    end(1);
}

void Manually_Add_Num::CancelPressed() {
    end(0);
}

void Manually_Add_Num::end(int code) {
    _numberEdit.clear();
    m_st_cnt = QStringLiteral("1");
    m_result = code;
    emit changed();
    emit finished(code);
}
