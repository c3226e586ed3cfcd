#pragma once

#include "recipients/NumberFileLoader.h"
#include "spreadsheets/ImportReceiver.h"
#include "stores/ExclusionLists.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class Import_Excel;
class NumberListModel;
class Open_Export_Log;
class Update_Ex_Num;

// The exclusion lists wizard: the first screen shows the available lists and the applied ones
// ("Exclude when sending SMS"), the name screen names a new list, the number-editing screen
// edits the numbers of a new or an existing list. Every rule, message and question of the
// wizard lives here; the view shows the state and forwards clicks. Files are read and written
// through ExclusionLists. Main thread only; a number file is read on a worker thread, a
// workbook's columns come through the column import.
class Exclusion_Wizard : public QObject, public ImportReceiver {
    Q_OBJECT
public:
    enum class Screen { Lists, Name, Numbers };
    enum class Acceptance { Accepted, Invalid, Duplicate };

    static const QString ListsIntroText;
    static const QString NameIntroText;
    static const QString FileAccessErrorText;
    static const QString NothingLoadedText;
    static const QString ContinueQuestion;
    static const QStringList NumberFileTypes;

    explicit Exclusion_Wizard(const DataFolder& folder, QObject* parent = nullptr);

    const ExclusionLists& lists() const { return m_lists; }
    // Called after the wizard saved lists that may be applied: the main window reloads the
    // exclusion numbers in force.
    void setExclusionNumbersChanged(std::function<void()> refresh);
    // The column import window that reads xlsx workbooks; without it they are refused.
    void setSpreadsheetImport(Import_Excel* import) { m_spreadsheetImport = import; }

    // Opening: the first screen with the lists read from the files; returns the modal result.
    int Open_Exclusion_Wnd();
    void LoadItems_Ex_Numbers();

    // The first screen.
    void AddNew_Btn();
    void Update_Btn(); // also a double-click on an available list
    void Update_By_Applied_List();
    void Delete_Btn();
    void Add_List_Btn();
    void Add_All_List_Btn();
    void Remove_List_Btn();
    void Remove_All_List_Btn();
    void Save_Applied_Btn();

    // Moving between the screens.
    void OnContinue(); // Next
    void Back_Btn();
    void Finish_Btn();
    void Cancel_Btn(); // every screen's Cancel, Escape and the close button

    // The number-editing screen.
    void Add_Number_Btn(); // also Return in the number field
    void Browse_Btn();
    void Load_File_Btn();
    void Update_Number_Btn(); // also a double-click on a number
    void Remove_Number_Btn();
    void Export_Number_Btn();
    void Update_ex_list_Name_Btn();

    // Typing in the fields: the number is cut to 20 characters, the names to 50.
    void setNumberText(const QString& text);
    void setListNameText(const QString& text);
    void setNewNameText(const QString& text);
    void setFilePath(const QString& path);
    void setSelectedAvailable(const QList<int>& rows);
    void setSelectedApplied(const QList<int>& rows);
    void setSelectedNumbers(const QList<int>& rows);

    // Number acceptance for the number field, the update dialog and file loading. fromFile also
    // removes "\", "{" and "}". ownRow: the row being changed, which is no duplicate of itself.
    Acceptance checkNumber(const QString& raw, bool fromFile, QString* cleaned,
                           int ownRow = -1) const;
    // A number from a file or a workbook column: appended when accepted, dropped silently when
    // not. True when appended.
    bool chk_and_insert_validation(const QString& raw);
    // The column import's values (mode "EX"): each one a number from a file.
    void importStarted() override;
    void Insert_Values(const QStringList& values) override;
    void importFinished(qsizetype rowsRead) override;
    bool Skip_Duplicate_Number(const QString& number) const;
    // Replaces the number of a row (the update dialog).
    void replaceNumber(int row, const QString& number);
    void Update_Exclusion_Num_Count();

    // State the view shows; after a change the controller emits changed().
    Screen screen = Screen::Lists;
    QString introText;
    bool finishVisible = false;
    QString listName;        // the name field of the name screen
    QString newListName;     // the rename field of the number-editing screen
    QString currentListName; // the label of the number-editing screen
    QString numberText;
    QString filePath;
    QString totalNumbers; // "Total Numbers : %d"
    bool loadingFile = false;
    int numberFieldFocusRequests = 0;
    QList<int> selectedAvailable;
    QList<int> selectedApplied;
    QList<int> selectedNumbers;

    const QStringList& m_exclusion_list_Data() const { return m_available; }
    const QStringList& m_applied_axclusion_list_Data() const { return m_applied; }
    const QStringList& m_ex_num_list_Data() const { return m_numbers; }
    NumberListModel* m_exclusion_list() const { return m_availableModel; }
    NumberListModel* m_applied_axclusion_list() const { return m_appliedModel; }
    NumberListModel* m_ex_num_list() const { return m_numberModel; }
    Update_Ex_Num& updateDialog() { return *m_updateDialog; }
    Open_Export_Log& Open_Export_Files() { return *m_openDialog; }

    bool back_flag = false;     // the number list has unsaved changes
    bool update_app_ex = false; // the applied lists have unsaved changes
    int Prev_Index = -1;        // numbers when the list was loaded; -1 for none
    int prev_list_item = 0;     // numbers before a file load
    int addStep = 0;            // 0 first screen, 1 name entry, 2 numbers of a new list
    int updateStep = 0;         // 0 none, 2 update requested, 3 numbers of an existing list
    int resultCode() const { return m_result; }

signals:
    void changed();
    // The modal window ends with this code.
    void finished(int code);

private:
    // Why name cannot be the name of a new list, or "" when it can.
    QString nameRefusal(const QString& name) const;
    // The one available or applied row selected for editing; "" after telling the user.
    QString selectedForUpdate(const QStringList& list, const QList<int>& selection,
                              const QString& emptyText, const QString& noSelectionText) const;
    void startUpdate(const QString& name);
    // The selected available rows; none after telling the user the list is empty or nothing
    // is selected.
    QList<int> availableSelection() const;
    // Applies the names not applied yet; allInUseText, when not empty, is said instead when
    // every one of them is applied already.
    void applyLists(const QStringList& names, const QString& allInUseText);
    void appliedChanged();
    bool numberSelectionReady(bool onlyOne) const;
    bool saveNumbers();
    bool saveApplied();
    void showListsScreen();
    void showNumbersScreen(const QString& name);
    void setNumbers(const QStringList& numbers);
    void appendNumber(const QString& number);
    void numbersChanged();
    void loadNumberFile(const QString& path);
    void finishFileLoad(NumberFileLoader::Outcome outcome);
    void reportNothingLoaded();
    void refreshExclusionNumbers();
    void end(int code);

    ExclusionLists m_lists;
    std::function<void()> m_exclusionNumbersChanged;
    QStringList m_available;
    QStringList m_applied;
    QStringList m_numbers;
    // How often each number stands in the number list: the duplicate test without a scan.
    QHash<QString, int> m_numberCounts;
    NumberListModel* m_availableModel;
    NumberListModel* m_appliedModel;
    NumberListModel* m_numberModel;
    Update_Ex_Num* m_updateDialog;
    Open_Export_Log* m_openDialog;
    Import_Excel* m_spreadsheetImport = nullptr;
    int m_result = 0;
};
