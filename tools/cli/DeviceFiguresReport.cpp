/*
 * Prints one line per device of a DeviceFiguresModel, reading each row's counts from figures() and
 * its rate and failing state from the model itself.
 */
#include "DeviceFiguresReport.h"

#include "Terminal.h"
#include "sending/DeviceFiguresModel.h"

void DeviceFiguresReport::print(const DeviceFiguresModel& figures) {
    for (int row = 0; row < figures.rowCount(); ++row) {
        const DeviceFiguresModel::Figures& f = figures.figures().at(row);
        // For example "/dev/ttyUSB0: 12 sent, 1 failed, 3.5 per minute (failing)": the rate has
        // one decimal, and the mark appears only for a failing row.
        Terminal::note(QStringLiteral("%1: %2 sent, %3 failed, %4 per minute%5")
                           .arg(f.port)
                           .arg(f.sent)
                           .arg(f.failed)
                           .arg(figures.ratePerMinute(row), 0, 'f', 1)
                           .arg(figures.isFailing(row) ? QStringLiteral(" (failing)") : QString()));
    }
}
