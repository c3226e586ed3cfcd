#pragma once

#include <QDialog>

class Import_Excel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QTableView;

// The column import window: the workbook's path, the sheet choice, the title-row box, the
// column list with its tick boxes, Select All / Clear All, OK and Cancel; while an import runs,
// its progress above the wait sheet.
class ImportExcelDialog final : public QDialog {
    Q_OBJECT
public:
    ImportExcelDialog(Import_Excel* controller, QWidget* parent);

    // Escape and the close button cancel through the controller.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void showProgress();

    Import_Excel* m_controller;
    QLineEdit* m_path;
    QComboBox* m_sheets;
    QCheckBox* m_header;
    QTableView* m_columns;
    QProgressBar* m_progress;
};
