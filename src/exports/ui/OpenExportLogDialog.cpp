/*
 * Shows where the file just written lies, with a checkbox bound to an Open_Export_Log. Toggling
 * the box sets the controller's flag, and the buttons call its OKPressed and CancelPressed. Its
 * changed() checks the box again, and its finished(code) closes the dialog with that code.
 */
#include "exports/ui/OpenExportLogDialog.h"

#include "common/ui/WindowStyle.h"
#include "exports/Open_Export_Log.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

OpenExportLogDialog::OpenExportLogDialog(Open_Export_Log* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller)
    , m_open(new QCheckBox(tr("Open the exported file"), this)) {
    setWindowTitle(tr("Export Finished"));
    WindowStyle::apply(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("The list has been exported to:"), this));
    // The path is read once, when the dialog is built, so the controller's last export path must
    // be set before that. It is shown with native separators and can be selected for copying.
    auto* path = new QLabel(QDir::toNativeSeparators(controller->lastExportPath()), this);
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    path->setWordWrap(true);
    layout->addWidget(path);
    layout->addWidget(m_open);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);

    // A toggle sets the flag, which sends changed and runs refresh. setChecked with the state the
    // box already has sends no toggled, so the round trip ends there.
    connect(m_open, &QCheckBox::toggled, controller, &Open_Export_Log::setOpenTicked);
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, controller,
            &Open_Export_Log::OKPressed);
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, controller,
            &Open_Export_Log::CancelPressed);
    connect(controller, &Open_Export_Log::changed, this, &OpenExportLogDialog::refresh);
    connect(controller, &Open_Export_Log::finished, this, &QDialog::done);
    refresh();
}

void OpenExportLogDialog::reject() {
    // Escape and the close button count as Cancel, so the controller still ticks its box again.
    m_controller->CancelPressed();
}

void OpenExportLogDialog::refresh() {
    m_open->setChecked(m_controller->openTicked());
}
