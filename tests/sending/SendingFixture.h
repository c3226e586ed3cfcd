#pragma once

#include "app/ParvelAppDelegate.h"
#include "sending/SMS_Sending.h"
#include "stores/DataFolder.h"
#include "support/ModemFixture.h"
#include "support/ScriptedUiServices.h"

#include <QTemporaryDir>

#include <memory>

// A main window controller with a data folder of its own, virtual modems chosen as the devices
// of a run, and the user as a script.
class SendingFixture : public ModemFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts one modem per profile and selects them all in order, "All Device" when two or more.
    void selectModems(const QStringList& profiles);
    void setList(int rows, const QString& message = QStringLiteral("Hello"));
    // Presses Send; the sending window's modal run lasts until the run has finished and shown its
    // end message (or was closed). Returns when every thread of the run has ended.
    void pressSend();
    // Opens a run straight on the sending window with this chooser, as the Send command would
    // after its check, so that each device is first spoken to by the run itself. Returns when
    // every thread of the run has ended.
    void openRun(const QStringList& chooserItems, const SendingOptions& options = {});
    // Rows with the given status.
    int rowsWithStatus(const QString& status) const;
    // Numbers each modem's outbox recorded, in order.
    QStringList delivered(int modem) const;
    QStringList deliveredTexts(int modem) const;

    QTemporaryDir m_home;
    std::unique_ptr<ScriptedUiServices> m_ui;
    std::unique_ptr<ParvelAppDelegate> m_app;
    SMS_Sending* m_sending = nullptr;
    // Runs inside the sending window's modal run, while the run goes on.
    std::function<void()> m_duringRun;
};
