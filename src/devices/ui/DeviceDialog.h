#pragma once

#include "devices/DeviceWindow.h"

#include <QDialog>
#include <QHash>

class DeviceTableModel;
class ElidedPathLabel;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

// What the connection wizard's window and the selected-devices window show alike: the device
// table, the highlighted device's port, service-centre and SMS-mode controls, and the test
// message. Binds them to the window's controller; the subclasses add their own parts.
class DeviceDialog : public QDialog {
    Q_OBJECT
protected:
    DeviceDialog(DeviceWindow* controller, DeviceTableModel* model, QWidget* parent);

    QTableView* table() const { return m_table; }
    // The port, SMSC, mode and test-message controls in one box.
    QWidget* settingsBox() const { return m_settings; }
    // Puts a widget under the controller's enabled state for control.
    void bindEnabled(DeviceWindow::Control control, QWidget* widget);
    // Re-reads the controller; subclasses show their own state, then call this.
    virtual void refresh();

private:
    QWidget* buildSettings();
    void selectionChanged();
    void applyFocus();

    DeviceWindow* m_controller;
    DeviceTableModel* m_model;
    QTableView* m_table;
    QLineEdit* m_portName = nullptr;
    ElidedPathLabel* m_portPath = nullptr;
    QLineEdit* m_defSmsc = nullptr;
    QLineEdit* m_cusSmsc = nullptr;
    QCheckBox* m_cusSmscChk = nullptr;
    QRadioButton* m_pduMode = nullptr;
    QRadioButton* m_textMode = nullptr;
    QLineEdit* m_testNumber = nullptr;
    QPushButton* m_testSend = nullptr;
    QWidget* m_settings;
    QHash<DeviceWindow::Control, QWidget*> m_controls;
    int m_appliedFocusRequests;
};
