#pragma once

#include <QObject>

// The example window of the spreadsheet wizard: a sheet, a template and the messages they give.
// OK ends its modal run.
class Excel_SMS_Example : public QObject {
    Q_OBJECT
public:
    explicit Excel_SMS_Example(QObject* parent = nullptr);

    void OKPressed();

signals:
    void finished(int code);
};
