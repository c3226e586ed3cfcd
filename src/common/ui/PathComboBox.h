#pragma once

#include <QComboBox>

// A chooser of device paths. Paths differ at their ends ("/dev/serial/by-id/...-if00-port0",
// "...-if02-port0"), so a path too long for the box is shortened in the middle, never cut at
// the end, and its whole text is the box's tooltip; the open list does the same per item.
class PathComboBox final : public QComboBox {
    Q_OBJECT
public:
    explicit PathComboBox(QWidget* parent = nullptr);

    void showPopup() override;
    // The chosen item's text as the box shows it at its present width. Exposed for tests.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
