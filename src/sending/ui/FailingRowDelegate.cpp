/*
 * Tints every cell of a row a fixed red when the model's data for the role given at construction
 * converts to true; all other rows keep the default style.
 */
#include "sending/ui/FailingRowDelegate.h"

#include <QColor>

namespace {

const QColor FailingBackground(240, 170, 170);

} // namespace

FailingRowDelegate::FailingRowDelegate(int failingRole, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_failingRole(failingRole) {}

void FailingRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    // The base style is set first, so the only thing changed here is the background brush.
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(m_failingRole).toBool())
        option->backgroundBrush = FailingBackground;
}
