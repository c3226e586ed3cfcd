/*
 * Starts the windowed application. Help and version are answered from argv before any Qt object
 * exists. After that the application's name, version, desktop id and icon are set, the UI services
 * are installed, and the controller is built on the default data folder and bound to the main
 * window. Then the event loop runs, and the services are uninstalled once it ends.
 */
#include "ParvelRelease.h"
#include "app/InterruptedRun.h"
#include "app/ParvelAppDelegate.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ViewRegistration.h"
#include "common/ui/QtUiServices.h"
#include "stores/DataFolder.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// Printed unchanged for --help or -h.
const char* const Usage =
    "Usage: parvel [--help] [--version]\n"
    "\n"
    "Parvel sends text messages in bulk through GSM phones and modems attached as serial\n"
    "devices: plain, Unicode, flash and long messages, one list spread over up to 32 devices,\n"
    "numbers from typed text, text, CSV and RTF files, with sent items, templates and exclusion\n"
    "lists kept in a data folder. Everything is done in its windows; parvel-cli does the same\n"
    "from the command line.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and end\n"
    "  --version      show the version and end\n"
    "\n"
    "Files:\n"
    "  ~/.local/share/parvel/PARVEL_DATA   the data folder: sent items, templates and\n"
    "                                      exclusion lists ($XDG_DATA_HOME/parvel/PARVEL_DATA)\n"
    "  ~/.local/state/parvel/parvel.log    the diagnostic log ($XDG_STATE_HOME/parvel)\n"
    "  share/parvel/Help.pdf               the user's guide, opened by the Help button, in the\n"
    "                                      installation's folder (/usr for the package)\n"
    "\n"
    "Serial devices (/dev/ttyUSB*, /dev/ttyACM*, /dev/rfcomm*) belong to the group dialout;\n"
    "members of that group can use them.\n";

// Answered before the windowing system is touched, so that they work without a display.
bool answeredFromCommandLine(int argc, char* argv[]) {
    // The first option recognised decides, so "parvel --version --help" prints only the version.
    // Other arguments are left to QApplication.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("parvel %s\n", ParvelVersion);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (answeredFromCommandLine(argc, argv))
        return 0;
    // QApplication keeps a reference to argc, which lives until main returns.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Parvel"));
    QApplication::setApplicationVersion(QString::fromLatin1(ParvelVersion));
    // Lets the desktop match the windows with the menu entry and its icon.
    QApplication::setDesktopFileName(QString::fromLatin1(ParvelDesktopId));
    QApplication::setWindowIcon(QIcon::fromTheme(QString::fromLatin1(ParvelDesktopId)));

    QtUiServices ui;
    registerViews(ui);
    // registerViews fills ui before it becomes the instance that code reaches through
    // UiServices::instance().
    UiServices::install(&ui);

    ParvelAppDelegate controller{DataFolder(DataFolder::defaultApplicationFolder())};
    ParvelAppDelegate::setDefaultInstance(&controller);

    MainWindow window(&controller);
    ui.bindView(&controller, &window);
    // When awakeFromNib fails, the program ends with status 1 and the window is never shown.
    if (!controller.awakeFromNib())
        return 1;
    window.show();
    window.raise();
    // A run the last session could not finish is offered once the main window is up.
    QTimer::singleShot(0, &controller, [&controller] { InterruptedRun(controller).offer(); });
    const int status = QApplication::exec();
    // Uninstalled before ui is destroyed at the end of main, so the installed pointer never
    // outlives the object.
    UiServices::install(nullptr);
    return status;
}
