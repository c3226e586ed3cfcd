/*
 * Reads and writes one integer in an INI file in the application folder, holding it within Minimum
 * to Maximum seconds.
 */
#include "sending/PaceSetting.h"

#include <QSettings>

#include <algorithm>

namespace {

const QString FileName = QStringLiteral("parvel.conf");
const QString Key = QStringLiteral("sending/pauseBetweenMessages");

} // namespace

PaceSetting::PaceSetting(const DataFolder& folder)
    : m_file(folder.applicationFolder() + QLatin1Char('/') + FileName) {}

int PaceSetting::load() const {
    const QSettings settings(m_file, QSettings::IniFormat);
    bool ok = false;
    const int seconds = settings.value(Key).toInt(&ok);
    // A missing key, a non-number or an out-of-range value such as 90 gives Default; load does not
    // clamp.
    return ok && seconds >= Minimum && seconds <= Maximum ? seconds : Default;
}

int PaceSetting::save(int seconds) const {
    // save clamps instead: 90 is stored as 60, and 60 is returned.
    const int kept = std::clamp(seconds, Minimum, Maximum);
    QSettings settings(m_file, QSettings::IniFormat);
    settings.setValue(Key, kept);
    settings.sync();
    return kept;
}
