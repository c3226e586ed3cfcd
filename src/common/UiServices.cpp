/*
 * Supplies the base-class defaults for the user-interface interface and holds the process-wide
 * implementation in force. Until install is called, instance returns a silent implementation that
 * writes alerts to the diagnostic log and answers every question, dialog and file panel with No, 0
 * or an empty string.
 */
#include "common/UiServices.h"

#include "common/DiagnosticLog.h"

#include <atomic>

UiServices::~UiServices() = default;

void UiServices::setWaitProgress(QObject*, qint64, qint64) {}

bool UiServices::askYesNoDefaultNo(const QString& text) {
    // With no separate default button to offer, the safer question falls back to the plain Yes or
    // No one.
    return askYesNo(text);
}

namespace {

// Used before an implementation is installed: nothing is shown, nothing is agreed to.
class SilentUiServices final : public UiServices {
public:
    void alert(const QString& text) override {
        DiagnosticLog::instance().write(QStringLiteral("alert without a window: ") + text);
    }
    bool askYesNo(const QString&) override { return false; }
    int runModal(QObject*) override { return 0; }
    QString chooseOpenFile(const QStringList&) override { return QString(); }
    QString chooseSaveFile(const QStringList&, const QString&) override { return QString(); }
    bool openWithDefaultApp(const QString&) override { return false; }
    void showWait(QObject*) override {}
    void hideWait(QObject*) override {}
};

SilentUiServices s_silent;
// Atomic, so instance and install may run on different threads without a torn pointer read.
std::atomic<UiServices*> s_current{&s_silent};

} // namespace

int UiServices::askChoice(const QString& text, const QStringList&) {
    // Yes maps to index 0, the first button, and No to index 1.
    return askYesNo(text) ? 0 : 1;
}

QString UiServices::askSecret(const QString&) {
    return QString();
}

UiServices& UiServices::instance() {
    return *s_current.load();
}

void UiServices::install(UiServices* services) {
    // nullptr puts the silent object back; the replaced implementation is neither deleted nor
    // told.
    s_current = services ? services : &s_silent;
}
