#pragma once

#include <QDialog>
#include <QList>

class Exclusion_Wizard;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

// The exclusion lists wizard's window: the lists screen (available lists, the lists excluded
// when sending, and the buttons between them), the name screen of a new list and the
// number-editing screen, one page each.
class ExclusionWizardWindow final : public QDialog {
    Q_OBJECT
public:
    ExclusionWizardWindow(Exclusion_Wizard* controller, QWidget* parent = nullptr);

    // Escape and the close button go through the wizard's Cancel and its questions.
    void reject() override;

private:
    QWidget* buildListsPage();
    QWidget* buildNamePage();
    QWidget* buildNumbersPage();
    QTableView* table(QWidget* parent);
    QPushButton* button(const QString& title, QWidget* parent, void (Exclusion_Wizard::*action)());
    void refresh();
    static QList<int> selectedRows(const QTableView* view);
    static void showSelection(QTableView* view, const QList<int>& rows);

    Exclusion_Wizard* m_controller;
    QStackedWidget* m_pages;
    QLabel* m_listsIntro = nullptr;
    QTableView* m_available = nullptr;
    QTableView* m_applied = nullptr;
    QLabel* m_nameIntro = nullptr;
    QLineEdit* m_name = nullptr;
    QLabel* m_currentList = nullptr;
    QLineEdit* m_newName = nullptr;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_filePath = nullptr;
    QTableView* m_numbers = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_finish = nullptr;
    int m_appliedFocusRequests;
};
