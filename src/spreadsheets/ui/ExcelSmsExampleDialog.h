#pragma once

#include <QDialog>

class Excel_SMS_Example;

// The example of the spreadsheet wizard: a small sheet, a template written for it and the
// message each number of the sheet gets.
class ExcelSmsExampleDialog final : public QDialog {
    Q_OBJECT
public:
    ExcelSmsExampleDialog(Excel_SMS_Example* controller, QWidget* parent);

    void reject() override;

private:
    Excel_SMS_Example* m_controller;
};
