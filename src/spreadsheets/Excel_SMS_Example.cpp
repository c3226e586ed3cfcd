/*
 * Holds no state of its own; OK only emits finished with code 1.
 */
#include "spreadsheets/Excel_SMS_Example.h"

Excel_SMS_Example::Excel_SMS_Example(QObject* parent)
    : QObject(parent) {}

void Excel_SMS_Example::OKPressed() {
    emit finished(1);
}
