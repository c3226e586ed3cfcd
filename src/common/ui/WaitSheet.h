#pragma once

#include <QWidget>

class QProgressBar;

// The please-wait sheet: covers a window with a dimmed panel and a busy bar, taking its clicks
// until it is removed.
class WaitSheet final : public QWidget {
    Q_OBJECT
public:
    explicit WaitSheet(QWidget* parent);
    void showOver(QWidget* window);

    // Shows bar (a child of window) with percent under the sheet's busy bar and above the
    // sheet; a percent below 0 hides it.
    static void showProgress(QProgressBar* bar, QWidget* window, int percent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
