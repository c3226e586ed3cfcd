/*
 * Holds the state of the window shown after an export: the path of the file just written and
 * whether to open it. OK tries the desktop's default application and shows an alert with the
 * native path when that fails. Both buttons go through end, which ticks the box again before the
 * window closes.
 */
#include "exports/Open_Export_Log.h"

#include "common/StringHelpers.h"
#include "common/UiServices.h"

#include <QDir>

// OKPressed fills %1 with the export path in native separators.
const QString Open_Export_Log::NoApplicationText =
    QStringLiteral("No application is set up on this computer to open this type of file. The "
                   "exported file is here:\n\n%1");

Open_Export_Log::Open_Export_Log(QObject* parent)
    : QObject(parent) {}

void Open_Export_Log::setLastExportPath(const QString& path) {
    m_lastExportPath = path;
}

void Open_Export_Log::setOpenTicked(bool ticked) {
    m_open_log_chk = ticked;
    emit changed();
}

void Open_Export_Log::OKPressed() {
    if (m_open_log_chk && !UiServices::instance().openWithDefaultApp(m_lastExportPath))
        Show_Alert(NoApplicationText.arg(QDir::toNativeSeparators(m_lastExportPath)));
    end(1);
}

void Open_Export_Log::CancelPressed() {
    end(0);
}

void Open_Export_Log::end(int code) {
    // The box is ticked again before finished is sent, whichever button ended the run, so the next
    // opening shows it ticked. changed comes first so a bound view rechecks the box.
    m_open_log_chk = true;
    emit changed();
    emit finished(code);
}
