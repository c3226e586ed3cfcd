/*
 * A translucent child widget sized to its parent window, showing a label and an indeterminate bar
 * over it. showOver places it and installs an event filter on the window, which keeps the sheet
 * the window's size on every resize.
 */
#include "common/ui/WaitSheet.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

WaitSheet::WaitSheet(QWidget* parent)
    : QWidget(parent) {
    // With no system background only paintEvent's translucent fill is drawn, so the window shows
    // through.
    setAttribute(Qt::WA_NoSystemBackground);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    auto* label = new QLabel(tr("Please wait..."), this);
    label->setAlignment(Qt::AlignCenter);
    auto* bar = new QProgressBar(this);
    // A range of 0 to 0 makes the bar a busy indicator rather than a percentage.
    bar->setRange(0, 0);
    bar->setMaximumWidth(240);
    layout->addWidget(label, 0, Qt::AlignCenter);
    layout->addWidget(bar, 0, Qt::AlignCenter);
    layout->addStretch();
}

void WaitSheet::showOver(QWidget* window) {
    setGeometry(window->rect());
    // The filter lets eventFilter match the sheet to the window's later sizes.
    window->installEventFilter(this);
    raise();
    show();
}

void WaitSheet::showProgress(QProgressBar* bar, QWidget* window, int percent) {
    if (percent < 0) {
        bar->hide();
        return;
    }
    bar->setValue(percent);
    // Centred across the window and 48 pixels below its middle: a 600 by 400 window and a 240 wide
    // bar give a position of 180, 248.
    bar->move((window->width() - bar->width()) / 2, window->height() / 2 + 48);
    bar->show();
    bar->raise();
}

bool WaitSheet::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the parent window act; every event then passes on unchanged.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(static_cast<QWidget*>(parent())->rect());
    return QWidget::eventFilter(watched, event);
}

void WaitSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Alpha 200 of 255 dims the window in the common background colour.
    painter.fillRect(rect(), QColor(241, 244, 250, 200));
}
