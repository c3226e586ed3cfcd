/*
 * A table view that mirrors a selection held by a controller: showRows pushes rows in and user
 * edits come back through rowsSelected. m_shownRows holds the last selection known to both sides,
 * so identical pushes are skipped, and m_showingRows marks selection changes made by showRows so
 * they are not echoed back as user edits. A model reset forgets the remembered rows and scrolls to
 * the top.
 */
#include "common/ui/ListTableView.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QScopedValueRollback>

#include <algorithm>

ListTableView::ListTableView(QAbstractItemModel* model, QWidget* parent)
    : QTableView(parent) {
    setModel(model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListTableView::selectionEdited);
    // After a reset old row numbers mean nothing, so the next showRows is applied even if its rows
    // look the same.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        m_shownRows.clear();
        scrollToTop();
    });
}

void ListTableView::showRows(const QList<int>& rows) {
    if (rows == m_shownRows)
        return;
    // One range per run of neighbouring rows, so a large selection stays cheap.
    QItemSelection selection;
    const int lastColumn = model()->columnCount() - 1;
    // Rows 2, 3, 4 and 7 give two ranges, 2 to 4 and 7 to 7, each spanning every column.
    for (qsizetype first = 0; first < rows.size();) {
        qsizetype last = first;
        while (last + 1 < rows.size() && rows.at(last + 1) == rows.at(last) + 1)
            ++last;
        selection.select(model()->index(rows.at(first), 0),
                         model()->index(rows.at(last), lastColumn));
        first = last + 1;
    }
    // Selection signals from select arrive while this flag is true, so selectionEdited ignores
    // them; the rollback restores false on return.
    const QScopedValueRollback guard(m_showingRows, true);
    selectionModel()->select(selection,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_shownRows = rows;
}

void ListTableView::focusOnRequest(int requests) {
    // Focus is taken once per new count; later updates carrying the same count do nothing.
    if (requests == m_appliedFocusRequests)
        return;
    m_appliedFocusRequests = requests;
    setFocus();
}

void ListTableView::selectionEdited() {
    if (m_showingRows)
        return;
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    // selectedRows comes in no set order; sorting makes it compare equal with the ascending rows
    // showRows receives.
    std::sort(rows.begin(), rows.end());
    m_shownRows = rows;
    emit rowsSelected(rows);
}
