#pragma once

#include <QStringList>

// `parvel-cli pdu`: the PDUs a PDU-mode send would submit for a message, without a device.
class PduCommand {
public:
    static int run(const QStringList& args);
};
