#pragma once

#include <QDialog>
#include <QList>

class Sent_Items;
class ListTableView;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The sent items window: the items in a table, the selected one in full, and the buttons.
class SentItemsWindow final : public QDialog {
    Q_OBJECT
public:
    SentItemsWindow(Sent_Items* controller, QWidget* parent = nullptr);

protected:
    // Closing the window goes through Close, which writes the list back.
    void reject() override;

private:
    void refresh();

    Sent_Items* m_controller;
    ListTableView* m_table;
    QPlainTextEdit* m_details;
    QLabel* m_count;
    QList<QPushButton*> m_buttons;
};
