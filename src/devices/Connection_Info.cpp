/*
 * Stores the button's code, 1 for Continue and 0 for Cancel, then emits finished with it.
 */
#include "devices/Connection_Info.h"

Connection_Info::Connection_Info(QObject* parent)
    : QObject(parent) {}

void Connection_Info::Continue_Btn() {
    end(1);
}

void Connection_Info::CancelPressed() {
    end(0);
}

void Connection_Info::end(int code) {
    m_result = code;
    emit finished(code);
}
