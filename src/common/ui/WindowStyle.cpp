/*
 * Paints a window's background in the shared colour by setting its palette and turning on
 * auto-fill.
 */
#include "common/ui/WindowStyle.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

void WindowStyle::apply(QWidget* window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(241, 244, 250));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}
