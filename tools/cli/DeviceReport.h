#pragma once

#include "common/SharedTypes.h"

#include <QString>

class Phone_List_Wnd;

// How the commands print a device the wizard's scan listed, and say why a device named on the
// command line cannot be used (one place, so that every command words it alike).
class DeviceReport {
public:
    // Path, port name, maker, model, IMEI, supported SMS modes, default service centre, and the
    // device's status when it has one ("SIM PIN required"), separated by tabs.
    static QString plainLine(const DeviceRecord& record);
    // Why the device on path cannot send after the wizard's scan, "" when it can. A port the
    // scan could not open was explained by the wizard already; this names the rest: a device
    // that did not answer, or a SIM card that waits for its PIN or PUK.
    static QString unusable(const Phone_List_Wnd& wizard, const QString& path);
};
