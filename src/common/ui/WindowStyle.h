#pragma once

class QWidget;

// The common look of every window: the background red 241, green 244, blue 250.
class WindowStyle {
public:
    static void apply(QWidget* window);
};
