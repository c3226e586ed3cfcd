#include "app/ui/ViewRegistration.h"

#include "common/ui/QtUiServices.h"

void registerViews(QtUiServices& services) {
    // One line per dialog window: services.registerView(<controller class>, <factory>).
    (void)services;
}
