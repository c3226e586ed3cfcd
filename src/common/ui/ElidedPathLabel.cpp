/*
 * Keeps the whole path in m_path and redraws the visible text as a middle-shortened copy whenever
 * the path or the label's width changes.
 */
#include "common/ui/ElidedPathLabel.h"

#include <QResizeEvent>

ElidedPathLabel::ElidedPathLabel(QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The ignored horizontal policy lets layouts shrink the label below its text width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedPathLabel::setPath(const QString& path) {
    // An unchanged path needs neither a new tooltip nor a new shortening.
    if (path == m_path)
        return;
    m_path = path;
    setToolTip(path);
    showElided();
}

QSize ElidedPathLabel::minimumSizeHint() const {
    // The label shortens its text instead of asking for the width of the whole path.
    return {fontMetrics().averageCharWidth() * 8, QLabel::minimumSizeHint().height()};
}

void ElidedPathLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showElided();
}

void ElidedPathLabel::showElided() {
    // Fitted to the contents width: a path too wide keeps its start and end with an ellipsis in
    // between.
    setText(fontMetrics().elidedText(m_path, Qt::ElideMiddle, contentsRect().width()));
}
