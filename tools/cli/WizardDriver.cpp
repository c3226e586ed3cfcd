#include "WizardDriver.h"

#include "EventWait.h"
#include "devices/Phone_List_Wnd.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// True when someone else has the device: an exclusive open refuses us (EBUSY), or the lock
// every Parvel takes on a device it talks to is held. Our own probe lock goes with the close.
bool heldByAnother(const QString& path) {
    const int fd =
        ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EBUSY;
    const bool locked = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

} // namespace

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

QString WizardDriver::whyNotListed(const QString& path) {
    if (heldByAnother(path))
        return QStringLiteral("%1: the device is busy; another program, or Parvel itself, is "
                              "using it")
            .arg(path);
    return QStringLiteral("%1: no phone or modem that can send messages answered").arg(path);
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
    if (!settings.smsc.isEmpty() && value(DeviceKey::CusSmsc) != settings.smsc)
        return false;
    return settings.mode.isEmpty() || value(DeviceKey::SmsMode) == settings.mode;
}
