#pragma once

#include "devices/DeviceSelection.h"
#include "devices/Phone_List_Wnd.h"

#include "support/ModemFixture.h"
#include "support/ScriptedUiServices.h"

#include <QTemporaryDir>

#include <chrono>
#include <functional>

// Virtual phones registered as the only serial ports a scan finds ("GSM-1", "GSM-2", ...), a
// connection wizard of the test's own, and the user played by a script.
class DeviceWindowsFixture : public ModemFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts one virtual phone per profile and registers its port; returns the ports' paths.
    QStringList startPhones(std::vector<ModemProfile> profiles,
                            std::chrono::milliseconds latency = std::chrono::milliseconds(0));
    // Opens the wizard; whileOpen runs once its scan has ended. Returns the wizard's result.
    int openWizard(const std::function<void()>& whileOpen = {});
    void waitForScan();
    static void waitForTestMessage(const DeviceWindow& window);

    // A phone's record as a scan leaves it, sending in PDU mode through its own centre.
    static DeviceRecord phoneRecord(const QString& path, const QString& name);
    // Lists records in the wizard as a scan would, and highlights the first.
    void listInWizard(const QList<DeviceRecord>& records);
    QStringList eventTexts(ScriptedUiServices::Kind kind) const;

    ScriptedUiServices m_ui;
    DeviceSelection m_selection;
    Phone_List_Wnd m_wizard{m_selection};

private:
    QTemporaryDir m_runtime;
    QByteArray m_savedRuntime;
};
