/*
 * Builds a dialog from a prompt, one radio button per choice, and OK and Cancel, all wired to a
 * controller. Clicks call the choice's press or the OK and Cancel callbacks. The controller's
 * changed() makes refresh read each choice's ticked() again, and its finished(code) closes the
 * dialog with that code, so the dialog holds no choice of its own.
 */
#include "exports/ui/ExportChoiceDialog.h"

#include "common/ui/WindowStyle.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ExportChoiceDialog::ExportChoiceDialog(QObject* controller, const QString& title,
                                       const QString& prompt, QList<Choice> choices,
                                       std::function<void()> ok, std::function<void()> cancel,
                                       QWidget* parent)
    : QDialog(parent)
    , m_choices(std::move(choices))
    , m_cancel(std::move(cancel)) {
    setWindowTitle(title);
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(prompt, this));
    // The group makes the buttons exclusive; refresh then sets each button from the controller.
    auto* group = new QButtonGroup(this);
    for (const Choice& choice : m_choices) {
        auto* button = new QRadioButton(choice.label, this);
        group->addButton(button);
        layout->addWidget(button);
        m_buttons << button;
        // The dialog is the connection's context, so the connection ends when the dialog is
        // destroyed.
        connect(button, &QRadioButton::clicked, this, choice.press);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, ok);
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, m_cancel);
    // These connects are string-based because the controller is only known as a QObject here. A
    // controller without these signals fails at run time with a Qt warning, not at compile time.
    connect(controller, SIGNAL(changed()), this, SLOT(refresh()));
    connect(controller, SIGNAL(finished(int)), this, SLOT(done(int)));
    refresh();
}

void ExportChoiceDialog::reject() {
    // Escape and the window's close button run the cancel callback rather than closing the dialog
    // directly; the dialog closes when the controller sends finished.
    m_cancel();
}

void ExportChoiceDialog::refresh() {
    // m_buttons and m_choices were filled in the same order, so index i refers to the same choice
    // in both.
    for (qsizetype i = 0; i < m_choices.size(); ++i)
        m_buttons.at(i)->setChecked(m_choices.at(i).ticked());
}
