#pragma once

class QtUiServices;

// Tells the desktop user interface which window shows each dialog controller.
void registerViews(QtUiServices& services);
