#pragma once

#include "devices/ui/DeviceDialog.h"

class Phone_List_Wnd;
class QPlainTextEdit;
class QProgressBar;

// The connection wizard's window: the devices found with their check boxes, the highlighted
// device's details and settings, the scan's progress and the wizard's commands.
class PhoneListDialog final : public DeviceDialog {
    Q_OBJECT
public:
    PhoneListDialog(Phone_List_Wnd* controller, QWidget* parent);

    // Escape and the close button leave the wizard through the controller, which may ask first.
    void reject() override;

protected:
    void refresh() override;

private:
    Phone_List_Wnd* m_controller;
    QPlainTextEdit* m_details;
    QProgressBar* m_progress;
};
