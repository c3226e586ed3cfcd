/*
 * Records which of the three answers ended the replace-or-add question, and emits finished with
 * its code: 1 for Yes, 0 for No, CancelCode for Cancel.
 */
#include "recipients/Load_Num_Info.h"

const QString Load_Num_Info::QuestionText =
    QStringLiteral("The list already holds numbers.\n\nYes: replace them with the new numbers.\n"
                   "No: add the new numbers after them.\nCancel: leave the list as it is.");

Load_Num_Info::Load_Num_Info(QObject* parent)
    : QObject(parent) {}

void Load_Num_Info::YESPressed() {
    end(1);
}

void Load_Num_Info::NOPressed() {
    end(0);
}

void Load_Num_Info::CancelPressed() {
    end(CancelCode);
}

void Load_Num_Info::end(int code) {
    m_result = code;
    emit finished(code);
}
