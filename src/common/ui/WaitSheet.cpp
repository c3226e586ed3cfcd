#include "common/ui/WaitSheet.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

WaitSheet::WaitSheet(QWidget* parent)
    : QWidget(parent)
    , m_bar(new QProgressBar(this)) {
    setAttribute(Qt::WA_NoSystemBackground);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    auto* label = new QLabel(tr("Please wait..."), this);
    label->setAlignment(Qt::AlignCenter);
    m_bar->setRange(0, 0);
    m_bar->setMaximumWidth(240);
    layout->addWidget(label, 0, Qt::AlignCenter);
    layout->addWidget(m_bar, 0, Qt::AlignCenter);
    layout->addStretch();
}

void WaitSheet::showOver(QWidget* window) {
    setGeometry(window->rect());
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
    bar->move((window->width() - bar->width()) / 2, window->height() / 2 + 48);
    bar->show();
    bar->raise();
}

void WaitSheet::setProgress(qint64 done, qint64 total) {
    // A progress bar counts in int; long counts are shown in thousandths.
    if (total <= 0)
        return;
    m_bar->setRange(0, 1000);
    m_bar->setValue(static_cast<int>(std::min<qint64>(done, total) * 1000 / total));
}

bool WaitSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(static_cast<QWidget*>(parent())->rect());
    return QWidget::eventFilter(watched, event);
}

void WaitSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(241, 244, 250, 200));
}
