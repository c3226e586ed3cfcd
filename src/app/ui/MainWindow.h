/*
 * Declares the main window. It is built panel by panel in its constructor, redrawn from
 * ParvelAppDelegate's state in refresh, and sends each user action on through one private slot.
 */
#pragma once

#include <QMainWindow>

class ParvelAppDelegate;
class RecipientTableModel;
class ClickableLabel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;

// The control panel: shows the main window controller's state and forwards every command to
// it. Holds no rules of its own.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    // The window keeps controller as a plain pointer and uses it in nearly every method, so the
    // controller must outlive the window.
    explicit MainWindow(ParvelAppDelegate* controller, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildDeviceBar();
    QWidget* buildRecipients();
    QWidget* buildComposer();
    QWidget* buildOptions();
    QWidget* buildCommandBar();
    // A null slot, the default, yields a disabled button.
    QPushButton* commandButton(const QString& title, void (MainWindow::*slot)() = nullptr);
    void refresh();
    void showLoadProgress(int percent);
    void composerEdited();
    void composerSelectionMoved();
    void sentItemsRequested();
    void templatesRequested();
    void addNumberRequested();
    void addNumbersRequested();
    void loadNumbersRequested();
    void loadSpreadsheetRequested();
    void fillMessageRequested();
    void newMessageForSelectedRequested();
    void clearSelectedRequested();
    void clearAllRequested();
    void resetRequested();
    void exportListRequested();
    void tableSelectionEdited();
    void showSelection();
    void sendRequested();
    void helpRequested();
    void exclusionListsRequested();
    void aboutRequested();
    void connectDevicesRequested();
    void exitRequested();

    ParvelAppDelegate* m_controller;
    // Created in the constructor with the window as parent, and kept in step with the recipient
    // list by sync in refresh.
    RecipientTableModel* m_recipientModel;

    ClickableLabel* m_noDeviceTicker = nullptr;
    ClickableLabel* m_deviceTicker = nullptr;
    QComboBox* m_portChooser = nullptr;
    QLineEdit* m_numberEdit = nullptr;
    QLabel* m_countLabel = nullptr;
    QTableView* m_recipientTable = nullptr;
    QPushButton* m_fillButton = nullptr;
    QComboBox* m_messageType = nullptr;
    QCheckBox* m_unicode = nullptr;
    QPlainTextEdit* m_composer = nullptr;
    QLabel* m_characterCount = nullptr;
    QLabel* m_smsCount = nullptr;
    QCheckBox* m_skipDuplicates = nullptr;
    QCheckBox* m_exclusion = nullptr;
    QCheckBox* m_saveSentItems = nullptr;
    QCheckBox* m_saveTemplates = nullptr;
    QCheckBox* m_delayedDelivery = nullptr;
    QComboBox* m_delayedCount = nullptr;
    QComboBox* m_delayedTime = nullptr;
    QSpinBox* m_pace = nullptr;
    QPushButton* m_sendButton = nullptr;
    // Floats above the wait sheet while a number file loads.
    QProgressBar* m_loadProgress = nullptr;
    // The controller's numberFieldFocusRequests value last acted on; focus moves only when the two
    // differ.
    int m_appliedFocusRequests = 0;
    // The same counter rule as m_appliedFocusRequests, applied to the list editor's
    // tableFocusRequests.
    int m_appliedTableFocusRequests = 0;
    // The same counter rule as m_appliedFocusRequests, applied to the list editor's
    // composerFocusRequests.
    int m_appliedComposerFocusRequests = 0;
    // The rows the table was last told to select or reported as selected; the controller's
    // selection is the one that counts.
    QList<int> m_shownSelection;
    // True while the window itself changes the table's selection or syncs the model, so
    // tableSelectionEdited ignores those signals.
    bool m_showingSelection = false;
};
