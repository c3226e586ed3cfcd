#pragma once

#include <QLabel>

// A device path on one line: shortened in the middle when it does not fit, so that its start
// and its distinguishing end both show, with the whole path as the tooltip.
class ElidedPathLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ElidedPathLabel(QWidget* parent = nullptr);

    void setPath(const QString& path);
    QString path() const { return m_path; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showElided();

    QString m_path;
};
