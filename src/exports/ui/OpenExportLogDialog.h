#pragma once

#include <QDialog>

class Open_Export_Log;
class QCheckBox;

// Says where an export was written and offers to open it.
class OpenExportLogDialog final : public QDialog {
    Q_OBJECT
public:
    OpenExportLogDialog(Open_Export_Log* controller, QWidget* parent);

    void reject() override;

private:
    void refresh();

    Open_Export_Log* m_controller;
    QCheckBox* m_open;
};
