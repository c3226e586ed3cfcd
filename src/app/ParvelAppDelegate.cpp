#include "app/ParvelAppDelegate.h"

#include "common/StringHelpers.h"
#include "common/UiServices.h"

#include <QFileInfo>

namespace {

ParvelAppDelegate* s_defaultInstance = nullptr;

const QString DataFolderFailedText = QStringLiteral("Can not access Parvel Data file.");
const QString ExitQuestion = QStringLiteral("\nDo you really want to exit from 'TULM Parvel'?");
const QString HelpMissingText = QStringLiteral("Help file does not exist!");
const QString HelpFileName = QStringLiteral("Help.pdf");
const QString FillButtonTitle = QStringLiteral("Apply this\r\nmessage to\r\nlist items");

// Turning delayed delivery on selects " 2  Minutes" and "15".
constexpr int DefaultDelayedTimeIndex = 12;
constexpr int DefaultDelayedCountIndex = 6;
// "Standard" is selected at start; "Notification" sends a flash message.
constexpr int StandardMessageTypeIndex = 1;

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
    , m_folder(folder) {
    _Msg_TypeComboBox.items = {QStringLiteral("Notification"), QStringLiteral("Standard")};
    _cb_ports_ComboBox.enabled = true;
    deviceTickerTitle = NoDeviceSelectedText;
}

ParvelAppDelegate::~ParvelAppDelegate() {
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
        Log_Exception(QStringLiteral("cannot open %1").arg(path));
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
    notifyChanged();
    UiServices::instance().showWait(this);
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
