/*
 * Sets middle shortening on each item's style option after the base class has filled it.
 */
#include "common/ui/MiddleElideDelegate.h"

void MiddleElideDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = Qt::ElideMiddle;
}
