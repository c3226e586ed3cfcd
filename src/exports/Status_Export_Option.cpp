/*
 * Holds the filter dialog's state: the statuses of the list to export, the chosen filter, and
 * which radio button shows as ticked. Each button handler sets the choice and updates the ticks.
 * OK checks the choice against the statuses before ending, and both ways of ending put the buttons
 * back on All.
 */
#include "exports/Status_Export_Option.h"

#include "common/StringHelpers.h"
#include "modem/SmsSubmission.h"

#include <algorithm>

const QString Status_Export_Option::NoItemText =
    QStringLiteral("There is no item for selected Export Option.");

Status_Export_Option::Status_Export_Option(QObject* parent)
    : QObject(parent) {}

void Status_Export_Option::setStatuses(const QStringList& statuses) {
    m_statuses = statuses;
}

void Status_Export_Option::setFilterChoice(Filter filter) {
    m_filterChoice = filter;
}

void Status_Export_Option::Export_All_RD() {
    m_filterChoice = All;
    tick(All);
}

void Status_Export_Option::Export_Sent_RD() {
    m_filterChoice = Sent;
    tick(Sent);
}

void Status_Export_Option::Export_Not_Sent_RD() {
    m_filterChoice = NotSent;
    tick(NotSent);
}

void Status_Export_Option::OKPressed() {
    const Filter filter = m_filterChoice;
    // One passing status is enough. With the statuses "Sent" and "Failed" and the filter NotSent,
    // "Failed" passes and OK ends with 1.
    const bool found =
        std::any_of(m_statuses.cbegin(), m_statuses.cend(),
                    [filter](const QString& status) { return passes(filter, status); });
    if (!found) {
        // NoMatchingItem marks the refused OK. The window stays open, and the caller also reads
        // this value as nothing to export.
        m_filterChoice = NoMatchingItem;
        Show_Alert(NoItemText);
        return;
    }
    // The buttons go back to All for the next opening, while m_filterChoice keeps the accepted
    // filter for the caller to read.
    tick(All);
    emit finished(1);
}

void Status_Export_Option::CancelPressed() {
    m_filterChoice = All;
    tick(All);
    emit finished(0);
}

bool Status_Export_Option::passes(Filter filter, const QString& status) {
    switch (filter) {
    case All:
        return true;
    case Sent:
        // The comparison is exact, so any other text, an empty status included, counts as not
        // sent.
        return status == SmsSubmission::SentStatus;
    case NotSent:
        return status != SmsSubmission::SentStatus;
    case NoMatchingItem:
        return false;
    }
    return false;
}

void Status_Export_Option::tick(Filter filter) {
    m_export_Al = filter == All;
    m_export_Sent = filter == Sent;
    m_export_Not_Sent = filter == NotSent;
    emit changed();
}
