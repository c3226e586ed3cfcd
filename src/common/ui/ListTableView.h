#pragma once

#include <QList>
#include <QTableView>

class QAbstractItemModel;

// The table of a list whose selection a controller keeps: whole rows, several at once, nothing
// edited in place, one line per row at a fixed height (a table of many thousand rows scrolls
// without measuring each one). The controller's selection is shown with showRows(); what the
// user selects comes as rowsSelected(). A reloaded list scrolls back to the top.
class ListTableView final : public QTableView {
    Q_OBJECT
public:
    ListTableView(QAbstractItemModel* model, QWidget* parent);

    // Shows rows (ascending) as the selection, unless they are shown already.
    void showRows(const QList<int>& rows);
    // Takes the focus when the controller's count of focus requests has grown.
    void focusOnRequest(int requests);

signals:
    // The user changed the selection; rows ascending.
    void rowsSelected(const QList<int>& rows);

private:
    void selectionEdited();

    QList<int> m_shownRows;
    bool m_showingRows = false;
    int m_appliedFocusRequests = 0;
};
