#pragma once

#include "common/SharedTypes.h"

#include <QList>
#include <QString>

// Where a device scan puts what it finds: the device list of the connection wizard (or the
// command line's scan). The scan calls these from its own thread; implementations hand the
// changes to whoever shows them.
class ScanSink {
public:
    virtual ~ScanSink() = default;

    // The records listed so far, in list order.
    virtual QList<DeviceRecord> deviceList() const = 0;
    // Adds the short row {"COM_PORT", "PORT_DETAL", "PORT_STATUS" "", "IMEI" "", "State" off}.
    virtual void Insert_port_in_List(const QString& path) = 0;
    // Replaces the row whose "PORT_DETAL" is path with the full record.
    virtual void replaceRecord(const QString& path, const DeviceRecord& record) = 0;
    virtual void setProgressRange(int minimum, int maximum) = 0;
    virtual void setProgressValue(int value) = 0;
    // A port that could not be opened, with the reason in the user's words (who holds it, or
    // the group to join).
    virtual void portUnusable(const QString& path, const QString& reason) = 0;
    // The user asked the scan to stop after the current device.
    virtual bool stopRequested() const = 0;
};
