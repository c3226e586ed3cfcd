/*
 * Drives a Phone_List_Wnd through the same slots its controls call. waitForScan spins the event
 * loop on the window's changed() signal until no scan runs. rowOf finds a scanned row by its port
 * detail text. configure highlights that row, applies the settings and then reads the row's texts
 * back to judge the result.
 */
#include "WizardDriver.h"

#include "EventWait.h"
#include "devices/Phone_List_Wnd.h"

WizardDriver::WizardDriver(Phone_List_Wnd& wizard)
    : m_wizard(wizard) {}

void WizardDriver::waitForScan() {
    EventWait::until(&m_wizard, SIGNAL(changed()), [this] { return !m_wizard.isScanRunning(); });
}

qint64 WizardDriver::rowOf(const QString& path) const {
    for (qint64 row = 0; row < m_wizard.nsPortListData.size(); ++row) {
        if (m_wizard.Get_Item_Text(row, DeviceKey::PortDetail) == path)
            return row;
    }
    return -1;
}

bool WizardDriver::configure(qint64 row, const Settings& settings) {
    m_wizard.tableViewSelectionDidChange(row);
    if (!settings.smsc.isEmpty()) {
        m_wizard.customSmscEdited(settings.smsc);
        m_wizard.Custom_SMSC_Pressed(true);
    }
    if (settings.mode == DeviceWindow::PduMode)
        m_wizard.PDU_Mode_Radio();
    else if (settings.mode == DeviceWindow::TextMode)
        m_wizard.Text_Mode_Radio();

    const auto value = [&](const QString& key) { return m_wizard.Get_Item_Text(row, key); };
    // Success is judged by what the row shows afterwards, not by the calls above; an empty smsc or
    // mode is not checked at all.
    if (!settings.smsc.isEmpty() && value(DeviceKey::CusSmsc) != settings.smsc)
        return false;
    return settings.mode.isEmpty() || value(DeviceKey::SmsMode) == settings.mode;
}
