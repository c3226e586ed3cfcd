#pragma once

#include <QLabel>

// A label that acts as a link: styled text that reports a click.
class ClickableLabel final : public QLabel {
    Q_OBJECT
public:
    ClickableLabel(const QColor& color, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
