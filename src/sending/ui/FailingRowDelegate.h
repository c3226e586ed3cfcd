#pragma once

#include <QStyledItemDelegate>

// Paints a row red when its model says the row's device fails most of its messages.
class FailingRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit FailingRowDelegate(int failingRole, QObject* parent = nullptr);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int m_failingRole;
};
