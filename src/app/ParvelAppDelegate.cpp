/*
 * Holds the main window's state and carries out its commands. The view binds to the public fields
 * and redraws on changed, which notifyChanged emits after each change. Recipient numbers reach the
 * list three ways: typed one at a time, added in bulk through the manual, spreadsheet and wizard
 * windows, or read from a file on a worker thread. Each batch from that thread is applied on the
 * main thread. The sub-controllers are built in the constructor and wired to the shared
 * Recipients, the import window and the device selection.
 */
#include "app/ParvelAppDelegate.h"

#include "sending/PaceSetting.h"
#include "sending/SMS_Sending.h"
#include "sending/SendCommand.h"

#include "app/RecipientImportReceiver.h"
#include "common/StringHelpers.h"
#include "common/UiServices.h"
#include "common/UiThread.h"
#include "recipients/ContactListExport.h"
#include "recipients/Manually_Add_Num.h"
#include "recipients/MessageComposer.h"
#include "recipients/RecipientListEditor.h"
#include "spreadsheets/Excel_Dynamic_Msg.h"
#include "spreadsheets/Import_Excel.h"
#include "stores/ExclusionLists.h"
#include "stores/Exclusion_Wizard.h"
#include "stores/Sent_Items.h"
#include "stores/Templates.h"

#include <QFileInfo>
#include <QPointer>

#include <thread>

namespace {

// Set from outside and cleared by the destructor only when it still points at the instance being
// destroyed.
ParvelAppDelegate* s_defaultInstance = nullptr;

const QString DataFolderFailedText = QStringLiteral("Can not access Parvel Data file.");
const QString ExitQuestion = QStringLiteral("\nDo you really want to exit from 'TULM Parvel'?");
const QString HelpMissingText = QStringLiteral("Help file does not exist!");
const QString HelpFileName = QStringLiteral("Help.pdf");
const QString HelpNoViewerFormat =
    QStringLiteral("No application is set up to open PDF files, so the help cannot be shown.\n\n"
                   "The help file is:\n%1");
// The \r\n breaks lay the fill button's title over three lines.
const QString FillButtonTitle = QStringLiteral("Apply this\r\nmessage to\r\nlist items");

// Turning delayed delivery on selects " 2  Minutes" and "15".
constexpr int DefaultDelayedTimeIndex = 12;
// Index 6 of DelayedCountItems is "15", and index 12 of DelayedTimeItems is " 2  Minutes".
constexpr int DefaultDelayedCountIndex = 6;
const QString InsertTypedNumberText = QStringLiteral("Please insert entered number to the list.");
const QString NothingAddedText = QStringLiteral(
    "Either file is corrupted or selected file contains invalid characters.\n\nOR\n\nRecipient "
    "number is skipped because of using 'Skip Dulicate Numbers' or 'Exclusion List' option.");
const QString NotificationType = QStringLiteral("Notification");
// Both letter cases are listed, so the file chooser offers files with either form of each
// extension.
const QStringList NumberFileTypes = {
    QStringLiteral("txt"), QStringLiteral("TXT"), QStringLiteral("rtf"),  QStringLiteral("RTF"),
    QStringLiteral("csv"), QStringLiteral("CSV"), QStringLiteral("xlsx"), QStringLiteral("XLSX")};

} // namespace

const QStringList ParvelAppDelegate::DelayedCountItems = {
    QStringLiteral("1"),   QStringLiteral("2"),   QStringLiteral("3"),   QStringLiteral("4"),
    QStringLiteral("5"),   QStringLiteral("10"),  QStringLiteral("15"),  QStringLiteral("20"),
    QStringLiteral("25"),  QStringLiteral("50"),  QStringLiteral("75"),  QStringLiteral("100"),
    QStringLiteral("150"), QStringLiteral("200"), QStringLiteral("250"), QStringLiteral("300"),
    QStringLiteral("400"), QStringLiteral("500"), QStringLiteral("1000")};

const QStringList ParvelAppDelegate::DelayedTimeItems = {
    QStringLiteral("5  Seconds"),  QStringLiteral("10 Seconds"),  QStringLiteral("15 Seconds"),
    QStringLiteral("20 Seconds"),  QStringLiteral("25 Seconds"),  QStringLiteral("30 Seconds"),
    QStringLiteral("35 Seconds"),  QStringLiteral("40 Seconds"),  QStringLiteral("45 Seconds"),
    QStringLiteral("50 Seconds"),  QStringLiteral("55 Seconds"),  QStringLiteral(" 1  Minute"),
    QStringLiteral(" 2  Minutes"), QStringLiteral(" 3  Minutes"), QStringLiteral(" 4  Minutes"),
    QStringLiteral(" 5  Minutes"), QStringLiteral(" 6  Minutes"), QStringLiteral(" 7  Minutes"),
    QStringLiteral(" 8  Minutes"), QStringLiteral(" 9  Minutes"), QStringLiteral("10 Minutes"),
    QStringLiteral("20 Minutes"),  QStringLiteral("30 Minutes"),  QStringLiteral("40 Minutes"),
    QStringLiteral("50 Minutes"),  QStringLiteral(" 1  Hour"),    QStringLiteral(" 2  Hours"),
    QStringLiteral(" 4  Hours"),   QStringLiteral(" 5  Hours"),   QStringLiteral(" 8  Hours"),
    QStringLiteral("10 Hours"),    QStringLiteral("12 Hours")};

const QString ParvelAppDelegate::NoDeviceSelectedText =
    QStringLiteral("No Mobile Phone Device is selected.");
const QString ParvelAppDelegate::ResetQuestion =
    QStringLiteral("Are you sure you want to continue to reset?");

// Initialisers run in the header's declaration order. m_sendCommand follows m_smsSending and
// m_sentItems follows m_listEditor, so the objects they dereference already exist.
ParvelAppDelegate::ParvelAppDelegate(const DataFolder& folder, QObject* parent)
    : QObject(parent)
    , m_folder(folder)
    , m_manuallyAddNum(new Manually_Add_Num(m_recipients, this))
    , m_importExcel(new Import_Excel(this))
    , m_excelDynamicMsg(new Excel_Dynamic_Msg(this))
    , m_listEditor(new RecipientListEditor(m_recipients, this))
    , m_listExport(new ContactListExport(m_recipients, this))
    , m_exclusionWizard(new Exclusion_Wizard(folder, this))
    , m_smsSending(new SMS_Sending(m_deviceSlots, m_deviceSelection, folder, this))
    , m_sendCommand(new SendCommand(*this, m_recipients, m_deviceSelection, *m_smsSending, this))
    , m_sentItems(new Sent_Items(folder, m_recipients, *m_listEditor, this))
    , m_templates(new Templates(folder, this)) {
    m_templates->setComposer(&m_recipients);
    m_templates->setSpreadsheetImport(m_importExcel);
    _Msg_TypeComboBox.items = {NotificationType, QStringLiteral("Standard")};
    _cb_ports_ComboBox.enabled = true;
    deviceTickerTitle = NoDeviceSelectedText;
    connect(&m_recipients, &Recipients::changed, this, &ParvelAppDelegate::changed);
    // The list editor asks for the wait sheet through this signal, so its own work locks the
    // number field and the composer in the same way as a file load.
    connect(m_listEditor, &RecipientListEditor::waitSheetRequested, this, [this](bool shown) {
        if (shown)
            Show_Create_Modeless();
        else
            Hide_Destroy_Modeless();
    });
    connect(m_listEditor, &RecipientListEditor::numberFieldFocusRequested, this,
            [this](bool emptied) {
                // emptied also clears the typed number before the field takes the focus.
                if (emptied)
                    _numberEdit.clear();
                focusNumberField();
            });
    m_exclusionWizard->setExclusionNumbersChanged([this] { Fill_Exclusion_Num_List(); });
    m_exclusionWizard->setSpreadsheetImport(m_importExcel);
    // Sending engines read the chosen devices' settings by port path.
    DIDIDO::setPortDetailsLookup([this](const QString& path, const QString& title) {
        return m_deviceSelection.Get_Sel_Port_Details(path, title);
    });
}

ParvelAppDelegate::~ParvelAppDelegate() {
    DIDIDO::setPortDetailsLookup(nullptr);
    if (s_defaultInstance == this)
        s_defaultInstance = nullptr;
}

ParvelAppDelegate* ParvelAppDelegate::defaultInstance() {
    return s_defaultInstance;
}

void ParvelAppDelegate::setDefaultInstance(ParvelAppDelegate* instance) {
    s_defaultInstance = instance;
}

bool ParvelAppDelegate::awakeFromNib() {
    // Both lists start empty whatever the constructor or an earlier run left in them.
    m_recipients.nsListDataObject.clear();
    m_recipients.nsExclusionListDataObject.clear();
    if (!m_folder.createApplicationFolder()) {
        Show_Alert(DataFolderFailedText);
        return false;
    }
    _Msg_TypeComboBox.selected = StandardMessageTypeIndex;
    // Runs only after the folder exists, so the data files are created in it.
    m_folder.ensureDataFiles();
    fillButtonTitle = FillButtonTitle;
    // Both delayed choosers start with their items, no selection and, going by the same fields in
    // Delayed_Delivery_Chk, disabled until the box is ticked.
    _delayed_msg_count_combo = {DelayedCountItems, -1, false};
    _delayed_time_combo = {DelayedTimeItems, -1, false};
    pauseBetweenMessages = PaceSetting(m_folder).load();
    notifyChanged();
    return true;
}

bool ParvelAppDelegate::Exit_App() {
    return Ask_Yes_No(ExitQuestion);
}

void ParvelAppDelegate::Help_Btn() {
    const QString path = DataFolder::resourceFolder() + QLatin1Char('/') + HelpFileName;
    // Two cases give two alerts: a missing file, or a file that no installed application opens.
    if (!QFileInfo::exists(path)) {
        Show_Alert(HelpMissingText);
        return;
    }
    if (!UiServices::instance().openWithDefaultApp(path))
        Show_Alert(HelpNoViewerFormat.arg(path));
}

void ParvelAppDelegate::Exclusion_Chk(bool on) {
    m_recipients._Exclusion_Chk = on;
    // Unticking keeps the numbers: whoever reads them looks at the box first.
    if (on)
        Fill_Exclusion_Num_List();
    notifyChanged();
}

void ParvelAppDelegate::Fill_Exclusion_Num_List() {
    // While the box is unticked the old numbers stay and nothing is read; a later tick refills
    // them.
    if (!m_recipients._Exclusion_Chk)
        return;
    m_recipients.nsExclusionListDataObject.clear();
    // The data files are ensured before reading, so a deleted file is recreated rather than read
    // as missing.
    m_folder.ensureDataFiles();
    for (const QString& number : ExclusionLists(m_folder).appliedNumbers())
        Create_Exclusion_List(number);
    // The index must follow even when the new numbers are as many as the old ones.
    m_recipients.numberAdmission().rebuildExclusionIndex();
    notifyChanged();
}

void ParvelAppDelegate::Create_Exclusion_List(const QString& number) {
    const QString trimmed = Trim_Str(number);
    // Blank and whitespace-only entries never reach the numbers in force.
    if (!trimmed.isEmpty())
        m_recipients.nsExclusionListDataObject.append(trimmed);
}

void ParvelAppDelegate::View_ExclusionWizrd_Btn() {
    m_exclusionWizard->Open_Exclusion_Wnd();
}

void ParvelAppDelegate::Delayed_Delivery_Chk(bool on) {
    _Delayed_Delivry_Chk = on;
    _delayed_msg_count_combo.enabled = on;
    _delayed_time_combo.enabled = on;
    // Off returns both choosers to -1, so windowOptions then reads no selected text from them.
    _delayed_msg_count_combo.selected = on ? DefaultDelayedCountIndex : -1;
    _delayed_time_combo.selected = on ? DefaultDelayedTimeIndex : -1;
    notifyChanged();
}

void ParvelAppDelegate::setPauseBetweenMessages(int seconds) {
    // What save returns is stored, not the argument, so the field always matches what was kept.
    pauseBetweenMessages = PaceSetting(m_folder).save(seconds);
    notifyChanged();
}

void ParvelAppDelegate::Show_Create_Modeless() {
    m_waitShown = true;
    // The number field and the composer are locked for as long as the sheet is up.
    numberEditEnabled = false;
    composerReadOnly = true;
    // The sheet first, so that what the window shows above it (load progress) is laid over it.
    UiServices::instance().showWait(this);
    notifyChanged();
}

void ParvelAppDelegate::Hide_Destroy_Modeless() {
    m_waitShown = false;
    numberEditEnabled = true;
    composerReadOnly = false;
    // The view is notified before the sheet goes, the reverse of Show_Create_Modeless.
    notifyChanged();
    UiServices::instance().hideWait(this);
}

void ParvelAppDelegate::close_all_ports() {
    m_deviceSlots.close_all_ports();
}

void ParvelAppDelegate::notifyChanged() {
    emit changed();
}

void ParvelAppDelegate::Add_Number() {
    Add_number_To_List();
}

void ParvelAppDelegate::Add_number_To_List() {
    // The cleaned number is both checked and stored, so the refusal speaks of exactly what would
    // go in.
    const QString number = Clean_Number(_numberEdit);
    const QString refusal = m_recipients.typedNumberRefusal(number);
    if (refusal.isEmpty()) {
        // An empty refusal means the number is admitted. It takes the composer's current text as
        // its message, and the field is emptied only then, so a refused number stays for
        // correcting.
        Create_Num_Msg_List(number, m_recipients.composerText);
        _numberEdit.clear();
    } else {
        Show_Alert(refusal);
    }
    focusNumberField();
}

bool ParvelAppDelegate::Add_Number_In_List_First() {
    // A blank or whitespace-only field does not hold up the bulk addition.
    if (Trim_Str(_numberEdit).isEmpty())
        return false;
    Show_Alert(InsertTypedNumberText);
    focusNumberField();
    return true;
}

RecipientListEditor::BulkAddition ParvelAppDelegate::prepareBulkAddition() {
    if (Add_Number_In_List_First())
        return RecipientListEditor::BulkAddition::Cancelled;
    // Whitespace left in the field is cleared before the replace-or-append question.
    _numberEdit.clear();
    notifyChanged();
    return m_listEditor->askReplaceOrAppend();
}

void ParvelAppDelegate::Manually_Add_Btn() {
    const auto addition = prepareBulkAddition();
    if (addition == RecipientListEditor::BulkAddition::Cancelled)
        return;
    const RecipientList& list = m_recipients.nsListDataObject;
    // The list size before the window opens is the mark that tells later whether anything was
    // added.
    m_recipients.prev_list_item = static_cast<int>(list.size());
    // A replaced list is emptied by the window's OK, right before its first number goes in.
    m_recipients.replaceListOnFirstNumber(addition == RecipientListEditor::BulkAddition::Replace);
    const int result = UiServices::instance().runModal(m_manuallyAddNum);
    // Switched off whatever the window returned, so a later single addition never empties the
    // list.
    m_recipients.replaceListOnFirstNumber(false);
    if (result != 1)
        return;
    // With 5 entries before and OK pressed but nothing admitted, the size is still 5 and the alert
    // explains why.
    if (list.isEmpty() || list.size() == m_recipients.prev_list_item)
        Show_Alert(NothingAddedText);
}

void ParvelAppDelegate::Load_Number() {
    const auto addition = prepareBulkAddition();
    if (addition == RecipientListEditor::BulkAddition::Cancelled)
        return;
    const QString path = UiServices::instance().chooseOpenFile(NumberFileTypes);
    // An empty path means the file chooser was cancelled.
    if (path.isEmpty())
        return;
    const bool replaceList = addition == RecipientListEditor::BulkAddition::Replace;
    // The extension is lowercased, so "XLSX" also goes to the column import window.
    if (QFileInfo(path).suffix().toLower() == QLatin1String("xlsx")) {
        // As for a text file, a replaced list is emptied only when the first number goes in.
        m_recipients.replaceListOnFirstNumber(replaceList);
        RecipientImportReceiver receiver(m_recipients);
        m_importExcel->Open_excel_Wnd(path, Import_Excel::RecipientsMode, receiver);
        m_recipients.replaceListOnFirstNumber(false);
        notifyChanged();
        return;
    }
    Load_NUM_Thread(path, replaceList);
}

void ParvelAppDelegate::Excel_Msg_Load_Btn() {
    const auto addition = prepareBulkAddition();
    if (addition == RecipientListEditor::BulkAddition::Cancelled)
        return;
    // As for a file, a replaced list is emptied only when the first number goes in.
    m_recipients.replaceListOnFirstNumber(addition == RecipientListEditor::BulkAddition::Replace);
    RecipientImportReceiver receiver(m_recipients);
    m_excelDynamicMsg->runWizard(receiver);
    m_recipients.replaceListOnFirstNumber(false);
    notifyChanged();
}

void ParvelAppDelegate::Load_NUM_Thread(const QString& path, bool replaceList) {
    // Only one load runs at a time; a second request is logged and dropped, and the wait sheet
    // stays as the first load set it.
    if (m_loadingNumbers) {
        Log_Exception(QStringLiteral("a number file is still loading; %1 not loaded").arg(path));
        return;
    }
    // The wait sheet keeps the user away from the list and the composer while the worker
    // reads; the list itself only changes here on the main thread, a batch at a time.
    m_loadingNumbers = true;
    sendButtonEnabled = false;
    numberLoadProgress = 0;
    // The size before loading, compared in finishNumberLoad, decides whether the file added
    // anything.
    m_recipients.prev_list_item = static_cast<int>(m_recipients.nsListDataObject.size());
    m_recipients.replaceListOnFirstNumber(replaceList);
    // The composer's text is fixed now, and every number in the file gets it, since the worker
    // takes a copy.
    const QString message = m_recipients.composerText;
    Show_Create_Modeless();

    // QPointer becomes null if the delegate is destroyed, so the worker never touches a freed
    // object.
    const QPointer<ParvelAppDelegate> self(this);
    std::thread([self, path, message] {
        const auto outcome =
            NumberFileLoader::Load_Num_Func(path, [&](const QStringList& numbers, int percent) {
                bool goOn = false;
                // Waiting for each batch paces the worker to the window, which stays
                // responsive between batches.
                UiThread::postAndWait([&] {
                    if (self) {
                        self->appendLoadedNumbers(numbers, message, percent);
                        goOn = true;
                    }
                });
                // Returning false once the delegate is gone lets the loader stop instead of
                // reading the rest of the file.
                return goOn;
            });
        // The end of the load is posted back to the main thread, where the flags and the sheet
        // belong.
        UiThread::post([self, outcome] {
            if (self)
                self->finishNumberLoad(outcome);
        });
    }).detach();
}

void ParvelAppDelegate::appendLoadedNumbers(const QStringList& numbers, const QString& message,
                                            int percent) {
    for (const QString& number : numbers)
        m_recipients.Insert_Admitted_Number(number, message);
    numberLoadProgress = percent;
    Update_List_Count();
}

void ParvelAppDelegate::finishNumberLoad(NumberFileLoader::Outcome outcome) {
    // The flags are reset before the alert, so a second load can start as soon as the alert is
    // closed.
    m_recipients.replaceListOnFirstNumber(false);
    m_loadingNumbers = false;
    numberLoadProgress = -1;
    Hide_Destroy_Modeless();
    const RecipientList& list = m_recipients.nsListDataObject;
    // A failed read, an empty list or an unchanged size all give the same alert.
    if (outcome != NumberFileLoader::Outcome::Read || list.isEmpty() ||
        list.size() == m_recipients.prev_list_item)
        Show_Alert(NothingAddedText);
    sendButtonEnabled = true;
    notifyChanged();
}

void ParvelAppDelegate::controlTextDidChange(const QString& text) {
    // The text is cut to MaxNumberLength on every change, so longer pasted text never reaches the
    // field in full.
    _numberEdit = Left_Str(text, MaxNumberLength);
    notifyChanged();
}

void ParvelAppDelegate::controlTextDidEndEditing() {
    // Leaving a blank field does nothing, so no refusal alert appears for an empty entry.
    if (!Trim_Str(_numberEdit).isEmpty())
        Add_number_To_List();
}

QString ParvelAppDelegate::Num_Able_To_insert(const QString& raw) {
    return m_recipients.Num_Able_To_insert(raw);
}

bool ParvelAppDelegate::Check_Duplicate_Number(const QString& number) {
    return m_recipients.Check_Duplicate_Number(number);
}

bool ParvelAppDelegate::Check_Exclusion_Number(const QString& number) {
    return m_recipients.Check_Exclusion_Number(number);
}

void ParvelAppDelegate::Create_Num_Msg_List(const QString& number, const QString& message_val) {
    m_recipients.Create_Num_Msg_List(number, message_val);
}

void ParvelAppDelegate::Update_List_Count() {
    m_recipients.Update_List_Count();
}

void ParvelAppDelegate::textDidChange(const QString& text) {
    m_recipients.textDidChange(text);
}

void ParvelAppDelegate::Unicode_Chk(bool on) {
    _Unicode_SMS_Chk = on;
    // The cap and the counter are applied again.
    m_recipients.textDidChange(m_recipients.composerText);
}

QString ParvelAppDelegate::smsCountLabel() const {
    return MessageComposer::smsCountText(m_recipients.composerText, _Unicode_SMS_Chk);
}

void ParvelAppDelegate::selectMessageType(int index) {
    _Msg_TypeComboBox.selected = index;
    notifyChanged();
}

void ParvelAppDelegate::focusNumberField() {
    // A counter rather than a flag, so the view sees a repeated request as new even when nothing
    // else has changed.
    ++numberFieldFocusRequests;
    notifyChanged();
}

void ParvelAppDelegate::Export_Btn() {
    // Focus returns to the number field only when Export_Btn returns false.
    if (!m_listExport->Export_Btn())
        focusNumberField();
}

void ParvelAppDelegate::focusComposer() {
    ++m_listEditor->composerFocusRequests;
    notifyChanged();
}

void ParvelAppDelegate::Reset_Btn() {
    if (!Ask_Yes_No(ResetQuestion))
        return;
    m_recipients.prev_composer_msg.clear();
    _numberEdit.clear();
    // Clearing prev_composer_msg first means the emptied composer is not compared with the old
    // message.
    m_recipients.textDidChange(QString()); // empties the composer; the counter shows "0 Characters"
    m_listEditor->removeAllEntries();
    _Msg_TypeComboBox.selected = StandardMessageTypeIndex;
    m_recipients._Exclusion_Chk = false;
    _Save_Sent_Item_Chk = false;
    _Save_Templates_Chk = false;
    m_recipients._Skip_Duplicate_Chk = false;
    _Unicode_SMS_Chk = false;
    // Unticks delayed delivery, disables both of its choosers and clears their choices.
    Delayed_Delivery_Chk(false);
    // The exclusion numbers in force stay: they belong to the exclusion lists, not the window.
    Update_List_Count();
    focusNumberField();
}

SendingOptions ParvelAppDelegate::windowOptions() const {
    SendingOptions options;
    options.saveSentItems = _Save_Sent_Item_Chk;
    options.saveTemplates = _Save_Templates_Chk;
    options.unicode = _Unicode_SMS_Chk;
    // Flash is decided by the chooser's text, not its index, matching how prepare selects
    // "Notification" by lookup.
    options.flash = _Msg_TypeComboBox.selectedText() == NotificationType;
    options.delayedDelivery = _Delayed_Delivry_Chk;
    options.delayedCountText = _delayed_msg_count_combo.selectedText();
    options.delayedTimeText = _delayed_time_combo.selectedText();
    // The pause is part of the options, so a journalled run stores it together with the message
    // settings.
    options.pauseSeconds = pauseBetweenMessages;
    return options;
}

void ParvelAppDelegate::Sent_Item_Btn() {
    m_sentItems->Open_Sent_Item_Wnd();
}

void ParvelAppDelegate::View_Templates_Btn() {
    m_templates->Open_Template_Wnd();
}
