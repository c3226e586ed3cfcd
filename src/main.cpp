#include "app/ParvelAppDelegate.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ViewRegistration.h"
#include "common/ui/QtUiServices.h"
#include "stores/DataFolder.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Parvel"));

    QtUiServices ui;
    registerViews(ui);
    UiServices::install(&ui);

    ParvelAppDelegate controller{DataFolder(DataFolder::defaultApplicationFolder())};
    ParvelAppDelegate::setDefaultInstance(&controller);

    MainWindow window(&controller);
    ui.bindView(&controller, &window);
    if (!controller.awakeFromNib())
        return 1;
    window.show();
    window.raise();
    const int status = QApplication::exec();
    UiServices::install(nullptr);
    return status;
}
