#pragma once

#include <QDialog>

class Excel_Dynamic_Msg;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

// The spreadsheet wizard: the choice between numbers with messages and personalised messages;
// the workbook, its sheet and its columns (two choices, or the column list with tick boxes);
// the template with the placeholder list. The forward, back-or-close and cancel buttons below;
// while an import runs, its progress above the wait sheet.
class ExcelDynamicMsgDialog final : public QDialog {
    Q_OBJECT
public:
    ExcelDynamicMsgDialog(Excel_Dynamic_Msg* controller, QWidget* parent);

    // Escape and the close button close the wizard through the controller.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* firstScreen();
    QWidget* secondScreen();
    QWidget* templatePage();
    void refresh();
    void refreshTemplate();
    void showProgress();

    Excel_Dynamic_Msg* m_controller;
    QWidget* m_first = nullptr;
    QWidget* m_second = nullptr;
    QWidget* m_template = nullptr;
    QRadioButton* m_excelRadio = nullptr;
    QRadioButton* m_dynamicRadio = nullptr;
    QLabel* m_info = nullptr;
    QLineEdit* m_path = nullptr;
    QWidget* m_sheetControls = nullptr;
    QLabel* m_sheetLabel = nullptr;
    QComboBox* m_sheets = nullptr;
    QWidget* m_excelPage = nullptr;
    QComboBox* m_numberColumn = nullptr;
    QComboBox* m_messageColumn = nullptr;
    QWidget* m_dynamicPage = nullptr;
    QCheckBox* m_selectAll = nullptr;
    QTableView* m_columns = nullptr;
    QTableView* m_placeholders = nullptr;
    QPlainTextEdit* m_editor = nullptr;
    QPushButton* m_ok;
    QPushButton* m_back;
    QPushButton* m_cancel;
    QProgressBar* m_progress;
    int m_templateFocusRequests = 0;
    int m_placeholderFocusRequests = 0;
};
