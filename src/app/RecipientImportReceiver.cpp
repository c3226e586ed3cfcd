#include "RecipientImportReceiver.h"

#include "app/ParvelAppDelegate.h"
#include "common/StringHelpers.h"

const QString RecipientImportReceiver::NothingImportedText =
    QStringLiteral("Either file is corrupted or selected file contains invalid characters.");

RecipientImportReceiver::RecipientImportReceiver(ParvelAppDelegate& app)
    : m_app(app) {}

void RecipientImportReceiver::importStarted() {
    m_app.prev_list_item = int(m_app.nsListDataObject.size());
    m_message = m_app.composerText;
}

void RecipientImportReceiver::Insert_Values(const QStringList& values) {
    for (const QString& value : values)
        m_app.Insert_Admitted_Number(value, m_message);
    m_app.Update_List_Count();
}

void RecipientImportReceiver::importFinished(qsizetype rowsRead) {
    if (rowsRead == 0 || m_app.nsListDataObject.size() == m_app.prev_list_item)
        Show_Alert(NothingImportedText);
    m_app.notifyChanged();
}
