#pragma once

#include <QString>

class Phone_List_Wnd;

// Works the connection wizard as a user at its window would: waits for the scan, highlights a
// device, sets its service centre and SMS mode with the window's own controls (so the window's
// rules and messages apply) and ticks it for sending.
class WizardDriver {
public:
    struct Settings {
        QString mode; // "PDU Mode", "Text Mode", or "" for the mode the scan found
        QString smsc; // a custom service centre, "" for the device's own
    };

    explicit WizardDriver(Phone_List_Wnd& wizard);

    // Runs the event loop until the wizard's scan has ended.
    void waitForScan();
    // The row the scan listed for the device path; -1 when it listed none.
    qint64 rowOf(const QString& path) const;
    // Highlights the row and applies the settings; false when the window refused one (it said
    // why).
    bool configure(qint64 row, const Settings& settings);

private:
    Phone_List_Wnd& m_wizard;
};
