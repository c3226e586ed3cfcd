#pragma once

#include "stores/DataFolder.h"

#include <QString>

// "Pause between messages on each device": seconds a device waits after each message, kept in
// the application's settings between starts. The settings file lies in the per-user application
// folder beside the data folder, so the application and the command line share it.
class PaceSetting {
public:
    static constexpr int Minimum = 0;
    static constexpr int Maximum = 60;
    static constexpr int Default = 2;
    static inline const QString Label = QStringLiteral("Pause between messages on each device");

    explicit PaceSetting(const DataFolder& folder);

    // The saved value, the default when none is saved or it is out of range.
    int load() const;
    // Saves the value, brought into range; returns what was saved.
    int save(int seconds) const;

private:
    QString m_file;
};
