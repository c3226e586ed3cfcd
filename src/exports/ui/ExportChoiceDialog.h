#pragma once

#include <QDialog>
#include <QList>

#include <functional>

class QRadioButton;

// A small export dialog of mutually exclusive choices with OK and Cancel. The controller holds
// which choice is ticked; the buttons show it and forward the user's clicks.
class ExportChoiceDialog : public QDialog {
    Q_OBJECT
public:
    struct Choice {
        QString label;
        std::function<bool()> ticked;
        std::function<void()> press;
    };

protected:
    // The controller has the signals changed() (a choice was ticked) and finished(int code).
    ExportChoiceDialog(QObject* controller, const QString& title, const QString& prompt,
                       QList<Choice> choices, std::function<void()> ok,
                       std::function<void()> cancel, QWidget* parent);

    void reject() override;

private slots:
    void refresh();

private:
    QList<Choice> m_choices;
    QList<QRadioButton*> m_buttons;
    std::function<void()> m_cancel;
};
