#pragma once

#include "spreadsheets/ColumnRow.h"
#include "spreadsheets/DynamicMessage.h"
#include "spreadsheets/SheetImportWindow.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class Excel_SMS_Example;
class MessageImportReceiver;
class PlaceholderListModel;

// The spreadsheet wizard of the main window: it fills the recipient list from one sheet of a
// workbook, either with numbers and each number's message from another column, or with the
// numbers of the ticked columns, each row's numbers getting one message made from a template
// whose placeholders "<COL-1>" to "<COL-10>" stand for that row's values. Three screens: the
// choice of the two, the workbook with its sheet and columns, and (personalised messages only)
// the template. The forward and back buttons carry the screen in their titles.
//
// The sheet is read on a worker thread behind the wait sheet; the entries reach the receiver on
// the main thread a batch at a time, so the windows keep painting through a long sheet.
class Excel_Dynamic_Msg : public SheetImportWindow {
    Q_OBJECT
public:
    static const QString ExcelSheetLabel;
    static const QString DynamicSheetLabel;
    static const QString ExcelInfoText;
    static const QString DynamicInfoText;
    static const QString NoPathText;
    static const QString NoSheetText;
    static const QString SelectSheetText;
    static const QString NoColumnChoiceText;
    static const QString NoNumberColumnText;
    static const QString NoMessageColumnText;
    static const QString NoTemplateText;
    static const QString EmptyPlaceholderListText;
    static const QString NoPlaceholderSelectedText;
    static const QString OnePlaceholderToContinueText;
    static const QString OnePlaceholderToUpdateText;
    static const QString ContinueTitle;
    static const QString NextTitle;
    static const QString FinishTitle;
    static const QString BackTitle;
    static const QString CloseTitle;
    // The most rows of a sheet the wizard uses; the rows after them are left out.
    static constexpr qsizetype MaxRows = 50000;

    // One row of the placeholder list: the column's position from 1 ("Number"), its title
    // ("Message") and its placeholder ("Date").
    struct PlaceholderRow {
        QString Number;
        QString Message;
        QString Date;
    };

    explicit Excel_Dynamic_Msg(QObject* parent = nullptr);
    ~Excel_Dynamic_Msg() override;

    // Runs the wizard modally from its first screen and returns its result code (1 after an
    // import, 0 when closed).
    int runWizard(MessageImportReceiver& receiver);

    // The user's actions.
    void Radio_Exl_SMS_Pressed();
    void Radio_Dyn_SMS_Pressed();
    void OKPressed();
    void BackPressed();
    void CancelPressed();
    // Asks for a workbook, then as fileChosen.
    void BrowsePressed();
    // A workbook was chosen: its sheets are listed and the first one's columns offered.
    void fileChosen(const QString& path);
    void sheetChosen(int index) override;
    void numberColumnChosen(int index);
    void messageColumnChosen(int index);
    // The box over the column list: ticks every column or none.
    void selectUnselectToggled(bool on);
    void setPlaceholderSelection(const QList<int>& rows);
    void Use_ColPressed();
    void doubleClickInTable(int row);
    // The template editor's text and its selection (in UTF-16 code units).
    void setTemplateText(const QString& text);
    void setTemplateSelection(qsizetype start, qsizetype length);
    void ExamplePressed();
    void Reset_Form();
    void close_form();

    // A placeholder-list row's value under key ("Number", "Message", "Date"); "" when missing.
    QString Get_Item_Text(int row, const QString& key) const;
    // How many rows the last import found in the sheet, and how many of them it used.
    qsizetype rowsInSheet() const { return m_rowsInSheet; }
    qsizetype rowsUsed() const { return m_rowsUsed; }

    // State the view shows; after changing it the controller emits changed().
    int EXEL_OR_DYN_SMS = 0; // 0: numbers with messages, 1: personalised messages
    int step = 0;            // 0: first screen, 1: workbook and columns, 2: template
    bool Radio_Excel_SMS = true;
    bool Radio_Dyn_Pers_SMS = false;
    QString file_path;
    QString sheet_label;
    QStringList columnTitles; // the items of Number_ComboBox and Message_ComboBox
    int number_col = -1;
    int msg_col = -1;
    bool _select_unselect_Chk = false;
    QList<PlaceholderRow> DynSMSListData;
    QList<int> placeholderSelection;
    QString _messageEdit;
    qsizetype templateSelectionStart = 0;
    qsizetype templateSelectionLength = 0;
    QString Other_SMS_Info_label;
    QString okTitle;
    QString backTitle;
    bool cancelVisible = false;
    bool firstScreenVisible = true;
    bool secondScreenVisible = false;
    bool sheetControlsVisible = false;
    bool templatePageVisible = false;
    // Grow each time the template editor or the placeholder list should take the focus.
    int templateFocusRequests = 0;
    int placeholderFocusRequests = 0;

    PlaceholderListModel* placeholderModel() const { return m_placeholderModel; }
    Excel_SMS_Example& example() { return *m_example; }

private:
    void columnTicksChanged() override;
    // The checks before a forward step; false after telling the user.
    bool checkChoices();
    void Create_Final_SMS_COL_List();
    void insertPlaceholder(const QString& tooManyText);
    void Insert_file_Func();
    DynamicMessage::Choice choice() const;
    void showSecondScreen();
    MessageImportReceiver* m_receiver = nullptr;
    PlaceholderListModel* m_placeholderModel;
    Excel_SMS_Example* m_example;
    QStringList excel_content; // the titles read last
    qsizetype m_rowsInSheet = 0;
    qsizetype m_rowsUsed = 0;
};
