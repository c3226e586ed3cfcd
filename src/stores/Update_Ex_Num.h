#pragma once

#include <QObject>
#include <QString>

class Exclusion_Wizard;

// The dialog that changes one number of the exclusion list being edited. A number left as it
// was closes the dialog; a changed one must pass the wizard's number acceptance. Ends with 1
// after OK, 0 after Cancel.
class Update_Ex_Num : public QObject {
    Q_OBJECT
public:
    explicit Update_Ex_Num(Exclusion_Wizard& wizard, QObject* parent = nullptr);

    void fillFrom(int row, const QString& number);
    // The number field, cut to 20 characters while typed.
    void setNumberText(const QString& text);
    void OKPressed();
    void CancelPressed();
    int resultCode() const { return m_result; }

    // State the view shows.
    QString m_number;
    QString m_row_index; // the row's position, shown from 1
    int numberFocusRequests = 0;

signals:
    void changed();
    void finished(int code);

private:
    void end(int code);

    Exclusion_Wizard& m_wizard;
    QString m_original;
    int m_row = -1;
    int m_result = 0;
};
