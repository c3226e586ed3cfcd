#pragma once

#include "common/ListTableModel.h"
#include "stores/SentItem.h"

// Shows the sent items in a table whose columns are the item keys "Number", "Message", "Date"
// and "Status". The list belongs to the sent items window; the model only reads it.
class SentItemTableModel final : public ListTableModel {
public:
    explicit SentItemTableModel(const SentItemList& list, QObject* parent = nullptr);

private:
    qsizetype listSize() const override;
    QVariant cell(int row, int column, int role) const override;

    const SentItemList& m_list;
};
