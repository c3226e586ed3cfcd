#include "app/ParvelAppDelegate.h"

#include "sending/SMS_Sending.h"
#include "sending/SendCommand.h"

#include "common/StringHelpers.h"
#include "common/UiServices.h"
#include "common/UiThread.h"
#include "recipients/Load_Num_Info.h"
#include "recipients/Manually_Add_Num.h"
#include "recipients/MessageComposer.h"
#include "recipients/RecipientListEditor.h"

#include <QFileInfo>
#include <QPointer>

#include <thread>

namespace {

ParvelAppDelegate* s_defaultInstance = nullptr;

const QString DataFolderFailedText = QStringLiteral("Can not access Parvel Data file.");
const QString ExitQuestion = QStringLiteral("\nDo you really want to exit from 'TULM Parvel'?");
const QString HelpMissingText = QStringLiteral("Help file does not exist!");
const QString HelpFileName = QStringLiteral("Help.pdf");
const QString HelpNoViewerFormat =
    QStringLiteral("No application is set up to open PDF files, so the help cannot be shown.\n\n"
                   "The help file is:\n%1");
const QString FillButtonTitle = QStringLiteral("Apply this\r\nmessage to\r\nlist items");

// Turning delayed delivery on selects " 2  Minutes" and "15".
constexpr int DefaultDelayedTimeIndex = 12;
constexpr int DefaultDelayedCountIndex = 6;
const QString InvalidNumberText = QStringLiteral("Please enter a valid phone number.");
const QString NumberExistsText = QStringLiteral("Entered number already exists.");
const QString NumberExcludedText = QStringLiteral("Entered number is in exclusion list.");
const QString InsertTypedNumberText = QStringLiteral("Please insert entered number to the list.");
const QString NothingAddedText = QStringLiteral(
    "Either file is corrupted or selected file contains invalid characters.\n\nOR\n\nRecipient "
    "number is skipped because of using 'Skip Dulicate Numbers' or 'Exclusion List' option.");
const QString ListCountFormat = QStringLiteral("Total Numbers : %1");
// Spreadsheets are offered by their own command until the xlsx reader exists.
const QStringList NumberFileTypes = {QStringLiteral("txt"), QStringLiteral("TXT"),
                                     QStringLiteral("rtf"), QStringLiteral("RTF"),
                                     QStringLiteral("csv"), QStringLiteral("CSV")};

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

ParvelAppDelegate::ParvelAppDelegate(const DataFolder& folder, QObject* parent)
    : QObject(parent)
    , m_folder(folder)
    , m_loadNumInfo(new Load_Num_Info(this))
    , m_manuallyAddNum(new Manually_Add_Num(*this, this))
    , m_listEditor(new RecipientListEditor(*this, this))
    , m_smsSending(new SMS_Sending(m_deviceSlots, m_deviceSelection, folder, this))
    , m_sendCommand(new SendCommand(*this, m_deviceSelection, *m_smsSending, this)) {
    _Msg_TypeComboBox.items = {QStringLiteral("Notification"), QStringLiteral("Standard")};
    _cb_ports_ComboBox.enabled = true;
    deviceTickerTitle = NoDeviceSelectedText;
    _gsm_list_count = ListCountFormat.arg(0);
    _Msg_char_count = MessageComposer::Long_SMS_Calculation(0);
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
    nsListDataObject.clear();
    nsExclusionListDataObject.clear();
    if (!m_folder.createApplicationFolder()) {
        Show_Alert(DataFolderFailedText);
        return false;
    }
    _Msg_TypeComboBox.selected = StandardMessageTypeIndex;
    m_folder.ensureDataFiles();
    fillButtonTitle = FillButtonTitle;
    _delayed_msg_count_combo = {DelayedCountItems, -1, false};
    _delayed_time_combo = {DelayedTimeItems, -1, false};
    notifyChanged();
    return true;
}

bool ParvelAppDelegate::Exit_App() {
    return Ask_Yes_No(ExitQuestion);
}

void ParvelAppDelegate::Help_Btn() {
    const QString path = DataFolder::resourceFolder() + QLatin1Char('/') + HelpFileName;
    if (!QFileInfo::exists(path)) {
        Show_Alert(HelpMissingText);
        return;
    }
    if (!UiServices::instance().openWithDefaultApp(path))
        Show_Alert(HelpNoViewerFormat.arg(path));
}

void ParvelAppDelegate::Delayed_Delivery_Chk(bool on) {
    _Delayed_Delivry_Chk = on;
    _delayed_msg_count_combo.enabled = on;
    _delayed_time_combo.enabled = on;
    _delayed_msg_count_combo.selected = on ? DefaultDelayedCountIndex : -1;
    _delayed_time_combo.selected = on ? DefaultDelayedTimeIndex : -1;
    notifyChanged();
}

void ParvelAppDelegate::Show_Create_Modeless() {
    m_waitShown = true;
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
    const QString number = Clean_Number(_numberEdit);
    const QString refusal = typedNumberRefusal(number);
    if (refusal.isEmpty()) {
        Create_Num_Msg_List(number, composerText);
        _numberEdit.clear();
    } else {
        Show_Alert(refusal);
    }
    focusNumberField();
}

QString ParvelAppDelegate::typedNumberRefusal(const QString& number, const QString& ownNumber) {
    if (NumberAdmission::Clean_Admissible_Number(number).isEmpty())
        return InvalidNumberText;
    if (_Skip_Duplicate_Chk && number != ownNumber && Check_Duplicate_Number(number))
        return NumberExistsText;
    if (_Exclusion_Chk && Check_Exclusion_Number(number))
        return NumberExcludedText;
    return QString();
}

bool ParvelAppDelegate::Add_Number_In_List_First() {
    if (Trim_Str(_numberEdit).isEmpty())
        return false;
    Show_Alert(InsertTypedNumberText);
    focusNumberField();
    return true;
}

bool ParvelAppDelegate::askReplaceOrAppend() {
    if (nsListDataObject.isEmpty())
        return true;
    switch (UiServices::instance().runModal(m_loadNumInfo)) {
    case 1:
        m_listEditor->removeAllEntries();
        Update_List_Count();
        return true;
    case 0:
        return true;
    default:
        return false;
    }
}

bool ParvelAppDelegate::prepareBulkAddition() {
    if (Add_Number_In_List_First())
        return false;
    _numberEdit.clear();
    notifyChanged();
    return askReplaceOrAppend();
}

void ParvelAppDelegate::Manually_Add_Btn() {
    if (!prepareBulkAddition())
        return;
    prev_list_item = static_cast<int>(nsListDataObject.size());
    if (UiServices::instance().runModal(m_manuallyAddNum) != 1)
        return;
    if (nsListDataObject.isEmpty() || nsListDataObject.size() == prev_list_item)
        Show_Alert(NothingAddedText);
}

void ParvelAppDelegate::Load_Number() {
    if (!prepareBulkAddition())
        return;
    const QString path = UiServices::instance().chooseOpenFile(NumberFileTypes);
    if (!path.isEmpty())
        Load_NUM_Thread(path);
}

void ParvelAppDelegate::Load_NUM_Thread(const QString& path) {
    if (m_loadingNumbers) {
        Log_Exception(QStringLiteral("a number file is still loading; %1 not loaded").arg(path));
        return;
    }
    // The wait sheet keeps the user away from the list and the composer while the worker
    // reads; the list itself only changes here on the main thread, a batch at a time.
    m_loadingNumbers = true;
    sendButtonEnabled = false;
    numberLoadProgress = 0;
    prev_list_item = static_cast<int>(nsListDataObject.size());
    const QString message = composerText;
    Show_Create_Modeless();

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
                return goOn;
            });
        UiThread::post([self, outcome] {
            if (self)
                self->finishNumberLoad(outcome);
        });
    }).detach();
}

void ParvelAppDelegate::appendLoadedNumbers(const QStringList& numbers, const QString& message,
                                            int percent) {
    for (const QString& number : numbers)
        Insert_Admitted_Number(number, message);
    numberLoadProgress = percent;
    Update_List_Count();
}

void ParvelAppDelegate::finishNumberLoad(NumberFileLoader::Outcome outcome) {
    m_loadingNumbers = false;
    numberLoadProgress = -1;
    Hide_Destroy_Modeless();
    if (outcome != NumberFileLoader::Outcome::Read || nsListDataObject.isEmpty() ||
        nsListDataObject.size() == prev_list_item)
        Show_Alert(NothingAddedText);
    sendButtonEnabled = true;
    notifyChanged();
}

void ParvelAppDelegate::controlTextDidChange(const QString& text) {
    _numberEdit = Left_Str(text, MaxNumberLength);
    notifyChanged();
}

void ParvelAppDelegate::controlTextDidEndEditing() {
    if (!Trim_Str(_numberEdit).isEmpty())
        Add_number_To_List();
}

QString ParvelAppDelegate::Num_Able_To_insert(const QString& raw) {
    return m_admission.Num_Able_To_insert(raw, _Skip_Duplicate_Chk, _Exclusion_Chk);
}

bool ParvelAppDelegate::Check_Duplicate_Number(const QString& number) {
    return m_admission.Check_Duplicate_Number(number);
}

bool ParvelAppDelegate::Check_Exclusion_Number(const QString& number) {
    return m_admission.Check_Exclusion_Number(number);
}

void ParvelAppDelegate::Create_Num_Msg_List(const QString& number, const QString& message_val) {
    const QString trimmed = Trim_Str(number);
    if (trimmed.isEmpty())
        return;
    appendEntry(trimmed, message_val);
    Update_List_Count();
}

bool ParvelAppDelegate::Insert_Admitted_Number(const QString& raw, const QString& message) {
    const QString number = Num_Able_To_insert(raw);
    if (number.isEmpty())
        return false;
    appendEntry(number, message);
    return true;
}

void ParvelAppDelegate::appendEntry(const QString& number, const QString& message) {
    nsListDataObject.append({number, message});
    m_admission.numberAppended(number);
    // The composer's text is remembered as applied the first time a number takes it.
    if (prev_composer_msg.isEmpty() && !composerText.isEmpty())
        prev_composer_msg = composerText;
}

void ParvelAppDelegate::Update_List_Count() {
    _gsm_list_count = ListCountFormat.arg(nsListDataObject.size());
    notifyChanged();
}

void ParvelAppDelegate::textDidChange(const QString& text) {
    composerText = text;
    applyComposerCap();
}

void ParvelAppDelegate::Unicode_Chk(bool on) {
    _Unicode_SMS_Chk = on;
    applyComposerCap();
}

void ParvelAppDelegate::selectMessageType(int index) {
    _Msg_TypeComboBox.selected = index;
    notifyChanged();
}

void ParvelAppDelegate::applyComposerCap() {
    if (composerText.size() > MaxMessageLength) {
        composerText = MessageComposer::Cap_Message(composerText);
        MessageComposer::setComposerCopy(composerText);
    }
    _Msg_char_count = MessageComposer::Long_SMS_Calculation(composerText.size());
    notifyChanged();
}

void ParvelAppDelegate::focusNumberField() {
    ++numberFieldFocusRequests;
    notifyChanged();
}
