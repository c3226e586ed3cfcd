#pragma once

#include "common/ListTableModel.h"

// Shows the templates list in a table with the one column "Message". The list belongs to the
// templates controller, which tells the model how it changed.
class TemplateTableModel final : public ListTableModel {
public:
    explicit TemplateTableModel(const QStringList& list, QObject* parent = nullptr);

private:
    qsizetype listSize() const override;
    QVariant cell(int row, int column, int role) const override;

    const QStringList& m_list;
};
