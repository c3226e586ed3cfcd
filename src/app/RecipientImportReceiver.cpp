/*
 * Feeds imported numbers into Recipients through Insert_Admitted_Number. importStarted records the
 * list size and the composer text before any batch arrives, and importFinished compares the final
 * size against that record.
 */
#include "RecipientImportReceiver.h"

#include "common/StringHelpers.h"
#include "recipients/Recipients.h"

const QString RecipientImportReceiver::NothingImportedText =
    QStringLiteral("Either file is corrupted or selected file contains invalid characters.");

RecipientImportReceiver::RecipientImportReceiver(Recipients& recipients)
    : m_recipients(recipients) {}

void RecipientImportReceiver::importStarted() {
    // This is the baseline that importFinished compares against, so importStarted has to run
    // before the first batch.
    m_recipients.prev_list_item = int(m_recipients.nsListDataObject.size());
    m_message = m_recipients.composerText;
}

void RecipientImportReceiver::Insert_Values(const QStringList& values) {
    for (const QString& value : values)
        m_recipients.Insert_Admitted_Number(value, m_message);
    m_recipients.Update_List_Count();
}

void RecipientImportReceiver::Insert_Entries(const RecipientList& entries) {
    for (const RecipientEntry& entry : entries)
        m_recipients.Insert_Admitted_Number(entry.Number, entry.Message);
    m_recipients.Update_List_Count();
}

void RecipientImportReceiver::importFinished(qsizetype rowsRead) {
    // Either case alerts. For example, 10 rows read but every number rejected leaves the size
    // equal to prev_list_item. notifyChanged runs whether or not the alert is shown.
    if (rowsRead == 0 || m_recipients.nsListDataObject.size() == m_recipients.prev_list_item)
        Show_Alert(NothingImportedText);
    m_recipients.notifyChanged();
}
