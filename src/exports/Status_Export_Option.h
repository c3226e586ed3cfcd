#pragma once

#include <QObject>
#include <QStringList>

// The filter dialog of the status exports: all records, only the sent ones or only the unsent
// ones. OK is refused while no record of the list passes the chosen filter.
class Status_Export_Option : public QObject {
    Q_OBJECT
public:
    enum Filter { All = 0, Sent = 1, NotSent = 2, NoMatchingItem = 3 };
    static const QString NoItemText;

    explicit Status_Export_Option(QObject* parent = nullptr);

    // The "Status" of every record of the list to export, in list order.
    void setStatuses(const QStringList& statuses);

    Filter filterChoice() const { return m_filterChoice; }
    void setFilterChoice(Filter filter);

    // The three radio buttons.
    bool allTicked() const { return m_export_Al; }
    bool sentTicked() const { return m_export_Sent; }
    bool notSentTicked() const { return m_export_Not_Sent; }

    void Export_All_RD();
    void Export_Sent_RD();
    void Export_Not_Sent_RD();
    // Ends with 1 when some record passes the filter; otherwise says so and stays open.
    void OKPressed();
    // Ends with 0; the choice is back at all.
    void CancelPressed();

    // A record counts as sent only with the device's success text as its status.
    static bool passes(Filter filter, const QString& status);

signals:
    void changed();
    // The window ends its modal run with this code.
    void finished(int code);

private:
    void tick(Filter filter);

    QStringList m_statuses;
    Filter m_filterChoice = All;
    bool m_export_Al = true;
    bool m_export_Sent = false;
    bool m_export_Not_Sent = false;
};
