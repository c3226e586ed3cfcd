#pragma once

#include <QDialog>
#include <QList>

class Templates;
class ListTableView;
class QLabel;
class QPushButton;

// The templates window: the templates in a table with their count and the window's buttons.
class TemplatesWindow final : public QDialog {
    Q_OBJECT
public:
    TemplatesWindow(Templates* controller, QWidget* parent = nullptr);

protected:
    // Closing the window goes through Close, which writes the list back.
    void reject() override;

private:
    void refresh();

    Templates* m_controller;
    ListTableView* m_table;
    QLabel* m_count;
    QList<QPushButton*> m_buttons;
};
