/*
 * A label drawn as a bold, underlined link in the given colour with a hand cursor, emitting
 * clicked on a left-button release inside it.
 */
#include "common/ui/ClickableLabel.h"

#include <QMouseEvent>

ClickableLabel::ClickableLabel(const QColor& color, QWidget* parent)
    : QLabel(parent) {
    QFont bold = font();
    bold.setBold(true);
    bold.setUnderline(true);
    setFont(bold);
    setCursor(Qt::OpenHandCursor);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release inside the label counts, so dragging off before releasing cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
