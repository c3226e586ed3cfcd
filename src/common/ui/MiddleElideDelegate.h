#pragma once

#include <QStyledItemDelegate>

// For table columns of device paths and port names: a text too long for its cell is shortened
// in the middle, so that two paths that differ only at the end still look different. The
// cell's tooltip (from the model) holds the whole text.
class MiddleElideDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
