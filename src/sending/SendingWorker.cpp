#include "sending/SendingWorker.h"

#include "common/StringHelpers.h"
#include "common/Timing.h"
#include "devices/DeviceConversation.h"
#include "devices/DeviceSelection.h"
#include "modem/DeviceSlots.h"
#include "pdu/GsmAlphabet.h"
#include "sending/DeviceOpener.h"
#include "sending/SMS_Sending.h"
#include "stores/SentItemsFile.h"
#include "stores/TemplatesFile.h"

#include <QDate>

namespace {

const QString NoModeStatus = QStringLiteral("Error : +CMS ERROR: 500.");
const QString ConnectionErrorStatus = QStringLiteral("Device Connection Error!");
const QString NoModeAlert =
    QStringLiteral("Selected device is not working properly.Could not initialize device.\n");
constexpr double SendingReadTimeoutSeconds = 5.0;
constexpr int PduMode = 1;
constexpr int TextMode = 2;

} // namespace

SendingWorker::SendingWorker(SMS_Sending& run, const Settings& settings)
    : m_run(run)
    , m_settings(settings)
    , m_engine(run.deviceSlots().slot(settings.slot)) {}

void SendingWorker::run() {
    try {
        if (start())
            sendRows();
    } catch (const std::exception& error) {
        failed(QString::fromUtf8(error.what()));
    } catch (...) {
        failed(QStringLiteral("unknown error"));
    }
    // Even after an error the device is closed and the worker counted out: otherwise the run
    // would wait for it for ever and the window could not close.
    try {
        finish();
    } catch (const std::exception& error) {
        Log_Exception(QString::fromUtf8(error.what()));
    } catch (...) {
        Log_Exception(QStringLiteral("unknown error while finishing"));
    }
}

void SendingWorker::failed(const QString& reason) {
    Log_Exception(reason);
    Log_Exception(QStringLiteral("send to all sms function"));
    if (m_heldRow < 0)
        return;
    // The row this worker held would stay "Sending..." for ever, and the run with it.
    const QString status = m_heldStatus.isEmpty() ? ConnectionErrorStatus : m_heldStatus;
    try {
        m_run.Update_List_After_Sending_WAIT_UNTIL_DONE(m_heldRow, status, SendingText::Done,
                                                        SendingText::Done, m_settings.portName);
    } catch (const std::exception& error) {
        Log_Exception(QString::fromUtf8(error.what()));
    }
    m_heldRow = -1;
}

bool SendingWorker::start() {
    SendingRowList& rows = m_run.rows();
    const bool pending = rows.Check_Current_Running_Status();
    const bool waiting = rows.Check_Status_To_Device_Open();
    if (!pending || !waiting || m_run.stopRequest) {
        Log_Exception(m_settings.portName +
                      (pending ? QStringLiteral(" return Send_To_All_SMS_Func 22")
                               : QStringLiteral(" return Send_To_All_SMS_Func 11")));
        return false;
    }
    m_started = true;
    const SendingOptions& options = m_run.options();
    m_delay = DelayedDelivery::readChoices(options.delayedDelivery, options.delayedCountText,
                                           options.delayedTimeText);
    m_run.runTotal = rows.size();
    m_run.setActivity(0);
    m_run.clearPauseText();
    if (m_settings.mode == PduMode)
        m_engine.Prepare_Modem_For_PDU_SMS(m_settings.fd);
    else if (m_settings.mode == TextMode)
        m_engine.Prepare_Modem_For_Text_SMS(m_settings.fd);
    m_dateText = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (m_engine.port())
        m_engine.port()->setReadTimeout(SendingReadTimeoutSeconds);
    m_capability =
        m_run.selection().Get_Sel_Port_Details(m_settings.portName, DeviceKey::SmsCapable);
    return true;
}

void SendingWorker::sendRows() {
    SendingRowList& rows = m_run.rows();
    while (!m_deviceFailed && !m_run.stopRequest && rows.CheckList_Status()) {
        if (m_run.pauseFlag) {
            // Another device is pausing the run; nobody sends until it ends.
            Timing::sleepSeconds(1.0);
            continue;
        }
        const int row = rows.claimNextRow(m_settings.portName);
        if (row < 0) {
            if (m_run.pauseFlag)
                continue; // a pause began just now
            break;        // every row is taken; the devices still sending finish the run
        }
        m_heldRow = row;
        m_heldStatus.clear();
        sendRow(row);
        m_heldRow = -1;
    }
}

void SendingWorker::sendRow(int row) {
    SendingRowList& rows = m_run.rows();
    const SendingOptions& options = m_run.options();
    const SendingRow taken = rows.row(row);
    const QString& port = m_settings.portName;
    if (m_run.afterClaim)
        m_run.afterClaim(port, row);
    const QString message = Left_Str(taken.Message, MaxMessageLength);
    m_run.setActivity(100);

    if (options.exclusion && options.excludedNumbers.contains(taken.Number)) {
        m_run.Update_List_After_Sending(row, SendingText::Excluded, SendingText::Done,
                                        SendingText::Done, port);
        return;
    }
    if (options.skipDuplicates && rows.hasEarlierDuplicate(row)) {
        m_run.Update_List_After_Sending(row, SendingText::Skipped, SendingText::Done,
                                        SendingText::Done, port);
        return;
    }

    const bool unicode = options.unicode || (options.unicodeWhereNeeded &&
                                             GsmAlphabet::Check_UNICODE_Message(message));
    QString status;
    bool usable = true;
    // On disk before the phone has the message: if the program dies before the answer, the row
    // is known to be in doubt and is not sent again blindly.
    m_run.journal().inFlight(row, port);
    try {
        if (m_settings.mode == PduMode)
            usable =
                m_engine.Send_PDU_SMS(m_settings.fd, taken.Number, message, m_settings.smscNumber,
                                      options.flash, unicode, status, m_capability);
        else if (m_settings.mode == TextMode)
            usable =
                m_engine.Send_Text_SMS(m_settings.fd, taken.Number, message, m_settings.smscNumber,
                                       options.flash, unicode, port, status, m_capability);
        else
            status = NoModeStatus;
    } catch (const std::exception& error) {
        Log_Exception(QString::fromUtf8(error.what()));
        status = ConnectionErrorStatus;
    }
    m_heldStatus = status;
    // Paces the phone; 0 takes the next row at once.
    if (options.pauseSeconds > 0)
        Timing::sleepSeconds(options.pauseSeconds);
    if (!usable)
        m_deviceFailed = true;
    record(row, taken.Number, message, status);
}

void SendingWorker::record(int row, const QString& number, const QString& message,
                           const QString& status) {
    SendingRowList& rows = m_run.rows();
    const SendingOptions& options = m_run.options();
    const SendingRow current = rows.row(row);
    if (Find_Str(current.UseStatus, SendingText::Done) || !current.Status.isEmpty())
        return;
    const QString& port = m_settings.portName;
    m_run.Update_List_After_Sending_WAIT_UNTIL_DONE(row, status, SendingText::Done,
                                                    SendingText::Done, port);
    ++m_run.sincePauseCount;
    m_heldRow = -1; // recorded: an error from here on leaves the row as it is
    if (options.saveSentItems) {
        // The row says a sent item exists only when it was really written.
        if (SentItemsFile(m_run.dataFolder()).append({number, message, m_dateText, status}))
            rows.markSentItem(row);
        else
            Log_Exception(QStringLiteral("sent item not stored for %1").arg(number));
    }
    if (options.saveTemplates && !Trim_Str(message).isEmpty())
        TemplatesFile(m_run.dataFolder()).appendSentMessage(message);
    if (m_run.sincePauseCount > m_delay.pauseCount)
        m_run.sincePauseCount = m_delay.pauseCount;
    if (options.delayedDelivery)
        applyPauseRule();
}

void SendingWorker::applyPauseRule() {
    SendingRowList& rows = m_run.rows();
    if (m_run.sincePauseCount != m_delay.pauseCount || m_deviceFailed ||
        rows.finishedCount() == rows.size() || !rows.Check_Current_Running_Status() ||
        !m_delay.pausesWithUnit())
        return;
    // Only one device starts a pause, however many reach the count together.
    if (!rows.beginPause())
        return;
    pause();
}

void SendingWorker::pause() {
    const qint64 length = m_delay.pauseLengthMs;
    m_run.GSM_Pause_Delay_Time = length;
    m_run.Calculate_Pause_Time(length);
    m_run.setCounterVisible(false);
    m_run.stopProgressTimer();
    m_run.setActivity(0);
    // Count the pause down one second at a time, showing what is left, until it is over or the
    // user stops the run.
    qint64 left = length;
    while (left > 0 && !m_run.stopRequest && m_run.pauseFlag) {
        Timing::sleepSeconds(1.0);
        left -= 1000;
        m_run.GSM_Pause_Delay_Time = std::max<qint64>(left, 0);
        if (left > 0)
            m_run.Calculate_Pause_Time(left);
    }
    if (!m_run.stopRequest)
        Timing::sleepSeconds(1.0);
    m_run.setCounterVisible(true);
    m_run.sincePauseCount = 0;
    m_run.endPause();
    m_run.startTimerThread();
}

void SendingWorker::finish() {
    DeviceConversation::close(m_engine, m_settings.fd);
    m_engine.setStopRequestFlag(nullptr);
    if (!m_run.deviceClosed())
        return; // other devices are still sending, or still being started
    if (!m_started) {
        // Nothing was sent here: only the rows left waiting need their end.
        m_run.Mark_Stopped_On_Curr_port_Th();
        return;
    }
    m_run.stopProgressTimer();
    m_run.endPause();
    m_run.setActivity(100);
    if (m_settings.mode != PduMode && m_settings.mode != TextMode)
        Show_Alert(NoModeAlert);
    m_run.Mark_Stopped_On_Curr_port_Th();
}
