/*
 * Applies the composer's message to the recipient list according to the radio choice, then ends
 * the dialog with a result. The two radio flags are always set as a pair. Every way of ending the
 * dialog resets them to fill-all, so the next opening starts from that choice.
 */
#include "sending/Send_Msg_Info.h"

#include "common/UiServices.h"

Send_Msg_Info::Send_Msg_Info(RecipientList& list, QObject* parent)
    : QObject(parent)
    , m_list(list) {}

void Send_Msg_Info::Fill_To_ALL_Pressed() {
    _fill_msg_all = true;
    _fill_msg_blank = false;
    emit changed();
}

void Send_Msg_Info::Fill_To_Blank_Pressed() {
    _fill_msg_all = false;
    _fill_msg_blank = true;
    emit changed();
}

void Send_Msg_Info::OKPressed() {
    UiServices::instance().showWait(this);
    // The flags are read as a pair so that only one mode applies; if both were set or both
    // cleared, no entry would change.
    const bool all = _fill_msg_all && !_fill_msg_blank;
    const bool blank = _fill_msg_blank && !_fill_msg_all;
    for (RecipientEntry& entry : m_list) {
        if (all || (blank && entry.Message.isEmpty()))
            entry.Message = m_message;
    }
    UiServices::instance().hideWait(this);
    finish(Applied);
}

void Send_Msg_Info::ContinuePressed() {
    finish(Continue);
}

void Send_Msg_Info::CancelPressed() {
    finish(Cancelled);
}

void Send_Msg_Info::resetRadios() {
    _fill_msg_all = true;
    _fill_msg_blank = false;
}

void Send_Msg_Info::finish(int result) {
    resetRadios();
    m_result = result;
    emit changed();
    emit finished(result);
}
