#pragma once

#include "devices/ui/DeviceDialog.h"

class Selected_Device_Details_GSM;

// The selected-devices window: the chosen devices, the highlighted one's settings (they take
// effect at once), its test message, and OK.
class SelectedDeviceDetailsDialog final : public DeviceDialog {
    Q_OBJECT
public:
    SelectedDeviceDetailsDialog(Selected_Device_Details_GSM* controller, QWidget* parent);

    // The window closes through OK only, which checks the settings first.
    void reject() override;

private:
    Selected_Device_Details_GSM* m_controller;
};
