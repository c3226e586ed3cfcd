#pragma once

#include "common/ListTableModel.h"
#include "common/SharedTypes.h"

// Shows a recipient list in a table whose columns are the entry keys "Number" and "Message".
// The list belongs to Recipients; the model only reads it.
class RecipientTableModel final : public ListTableModel {
public:
    explicit RecipientTableModel(const RecipientList& list, QObject* parent = nullptr);

private:
    qsizetype listSize() const override;
    QVariant cell(int row, int column, int role) const override;

    const RecipientList& m_list;
};
