#pragma once

#include "devices/DeviceWindow.h"

// The selected-devices window: the devices chosen for sending with their service centre and
// SMS mode. A change here is written through to the selection at once, so the next sending run
// uses it without OK; OK only checks that every device can still send. Its list holds
// eight-key records: "COM_PORT", "PORT_DETAL", "DefSMSC", "CusSMSC", "UseCusSMSC", "SMSMode",
// "SUPSMSMode" and "Model". The table is read-only.
class Selected_Device_Details_GSM final : public DeviceWindow {
    Q_OBJECT
public:
    static const QString OpenFailureText;

    explicit Selected_Device_Details_GSM(DeviceSelection& selection, QObject* parent = nullptr);

    // Fills the window from the selection and runs it; returns when it closes.
    void Open_Gsm_Ph_Det_List_Wnd();
    void OK_Button_Presses();
    void Automate_Button_Presses() override;

    void Create_Port_List(const QString& name, const QString& path, const QString& defSmsc,
                          const QString& cusSmsc, const QString& useCusSmsc, const QString& mode,
                          const QString& supportedModes, const QString& model);
    void Update_Column_Value(const QString& path, const QString& key,
                             const QString& value) override;
    void tableViewSelectionDidChange(qint64 row) override;
    // Shows the device of path in the fields and the SMSC and mode controls.
    void Get_And_Fill_Details(const QString& path);

protected:
    QString openFailureText() const override;
    QString smsCapableOf(const DeviceRecord& record) const override;
};
