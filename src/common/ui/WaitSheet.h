#pragma once

#include <QWidget>

// The please-wait sheet: covers a window with a dimmed panel and a busy bar, taking its clicks
// until it is removed.
class WaitSheet final : public QWidget {
    Q_OBJECT
public:
    explicit WaitSheet(QWidget* parent);
    void showOver(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
