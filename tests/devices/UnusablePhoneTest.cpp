/*
 * Checks how phones that cannot be used are reported. The cases are a port locked by another
 * process, a port already open in this process, the wording for each kind of holder, and SIM cards
 * that wait for a PIN or PUK. Tests start scripted phones and open the wizard. They then inspect
 * its list rows, the recorded alerts and secret prompts, and the raw bytes each phone received.
 * rowStatus finds a row by its port path, since the PIN tests cannot rely on row order.
 */
#include "DeviceWindowsFixture.h"

#include "devices/ui/PhoneListDialog.h"
#include "modem/PortProblem.h"
#include "modem/SimLock.h"

#include "support/TestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QTableView>

#include <unistd.h>

namespace {

class UnusablePhoneTest : public DeviceWindowsFixture {
protected:
    // Kills the locking process and waits for it to exit, so the lock is gone before the phones
    // are torn down.
    static void release(QProcess& holder) {
        holder.kill();
        holder.waitForFinished();
    }
    // Scans the wizard's rows in order for the first whose PortDetail equals path, writes its
    // status and returns the row. It returns -1 and leaves status untouched when none match, which
    // is why callers seed status with "unset".
    qint64 rowStatus(const QString& path, QString& status) const {
        for (qint64 row = 0; row < m_wizard.nsPortListData.size(); ++row) {
            if (m_wizard.Get_Item_Text(row, DeviceKey::PortDetail) == path) {
                status = m_wizard.Get_Item_Text(row, DeviceKey::PortStatus);
                return row;
            }
        }
        return -1;
    }
};

TEST_F(UnusablePhoneTest, APortHeldByAnotherProgramIsNamedInTheScanAndTheTestMessage) {
    const QStringList ports = startPhones({profile("generic")});
    QProcess holder;
    // The expected text built below names the port path and the locking process's id.
    ASSERT_TRUE(TestSupport::holdWithFlock(holder, modemPath(0)));
    const QString held = QStringLiteral("%1 is in use by flock (process %2).")
                             .arg(ports.at(0))
                             .arg(holder.processId());

    // The scan skips the held port: no row is listed, and exactly one alert names the holder.
    openWizard();
    EXPECT_TRUE(m_wizard.nsPortListData.isEmpty());
    EXPECT_EQ(m_ui.alerts(), QStringList{"\n" + held});

    m_ui.clear();
    // Listing the record by hand bypasses the scan, so the send itself meets the lock and appends
    // the holder text to the general failure text.
    listInWizard({phoneRecord(ports.at(0), QStringLiteral("GSM-1"))});
    m_wizard.testNumberEdited(QStringLiteral("+447700900123"));
    m_wizard.Send_Test_SMS_Pressed();
    waitForTestMessage(m_wizard);
    EXPECT_EQ(
        m_ui.alerts(),
        QStringList{QStringLiteral("\n\nSelected device is not working properly.\n\n") + held});
    // Released only at the end, so the lock holds through both the scan and the send.
    release(holder);
}

TEST_F(UnusablePhoneTest, APortHeldInThisProcessIsParvelsOwn) {
    startModems({profile("generic")});
    DIDIDO window;
    // The window opens the port; a second object in the same process must then fail and name this
    // program as the holder.
    const int fd = connect(window, modemPath(0));
    ASSERT_GE(fd, 0);
    DIDIDO other;
    EXPECT_EQ(other.OpenSerialPort(modemPath(0)), -1);
    EXPECT_EQ(other.openProblem(),
              modemPath(0) +
                  " is in use by Parvel itself: another window or a sending run has it open.");
    // Once the first handle is closed the port opens again and the problem text is cleared, so the
    // problem is set anew on each open.
    disconnect(window, fd);
    const int again = other.OpenSerialPort(modemPath(0));
    EXPECT_GE(again, 0);
    EXPECT_EQ(other.openProblem(), QString());
    other.CloseSerialPort(again);
}

TEST_F(UnusablePhoneTest, TheHolderIsNamedAsTheUserCanActOnIt) {
    const QString path = QStringLiteral("/dev/ttyUSB2");
    // Four holders: a named service whose text adds a command to stop it, a plainly named program,
    // this process's own id, and id 0 with no name, which gets the generic wording.
    const struct {
        PortProblem::Holder holder;
        QString text;
    } cases[] = {
        {{812, QStringLiteral("ModemManager")},
         "/dev/ttyUSB2 is in use by ModemManager (process 812). Stop it with: sudo systemctl "
         "stop ModemManager"},
        {{4711, QStringLiteral("minicom")}, "/dev/ttyUSB2 is in use by minicom (process 4711)."},
        {{getpid(), QStringLiteral("parvel")},
         "/dev/ttyUSB2 is in use by Parvel itself: another window or a sending run has it open."},
        {{0, QString()}, "/dev/ttyUSB2 is in use by another program."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortProblem::inUseText(path, c.holder), c.text);
}

TEST_F(UnusablePhoneTest, APhoneWaitingForItsPinIsListedAndUsableOnceThePinIsEntered) {
    // Port 0 needs a PIN and port 1 a PUK.
    const QStringList ports = startPhones({profile("simpin"), profile("simpuk")});

    // Declined: the phone stays listed with its state, and is asked for once only.
    openWizard([&] {
        QString status;
        ASSERT_EQ(rowStatus(ports.at(0), status), 0);
        EXPECT_EQ(status, SimLock::PinRequiredStatus);
        ASSERT_EQ(rowStatus(ports.at(1), status), 1);
        EXPECT_EQ(status, SimLock::PukRequiredStatus);
        // Identity is still read from a locked phone: a 15-digit IMEI and the model.
        EXPECT_EQ(m_wizard.Get_Item_Text(0, DeviceKey::Imei).size(), 15);
        EXPECT_EQ(m_wizard.Get_Item_Text(0, DeviceKey::Model), "VM-900");
        // A single secret prompt, for the PIN phone only; the PUK phone gets an alert instead of a
        // prompt.
        EXPECT_EQ(eventTexts(ScriptedUiServices::Kind::Secret),
                  QStringList{Phone_List_Wnd::PinQuestion.arg(ports.at(0))});
        // The PUK is reported and never entered.
        EXPECT_EQ(m_ui.alerts(), QStringList{"\n" + Phone_List_Wnd::PukText.arg(ports.at(1))});
        // No PIN entry command is ever sent to the PUK phone.
        EXPECT_FALSE(QString::fromLatin1(received(1)).contains("AT+CPIN=\""));

        // A locked phone cannot be chosen for sending.
        m_wizard.setDeviceTicked(0, true);
        m_ui.clear();
        m_wizard.Sel_Device_Pressed();
        // Selection is refused with the device name and its lock status, joined by CRLF.
        EXPECT_EQ(m_ui.alerts(), QStringList{"\nGSM-1\r\n" + SimLock::PinRequiredStatus});

        PhoneListDialog dialog(&m_wizard, nullptr);
        dialog.show();
        auto* table = dialog.findChild<QTableView*>();
        // Column 6 of the dialog's table shows the lock status.
        EXPECT_EQ(table->model()->index(0, 6).data().toString(), SimLock::PinRequiredStatus);
        const QString shot = TestSupport::saveScreenshot(&dialog, "connection-wizard-sim-pin");
        EXPECT_GT(QFileInfo(shot).size(), 0);
        // Leaving ends this open, so the next openWizard starts a fresh scan.
        m_wizard.ContinueOfflinePressed();
    });

    // Entered: the phone is scanned again and can send.
    m_ui.clear();
    // This time the prompt is answered with "1234", so the phone unlocks on the rescan and reports
    // an empty status with full details.
    m_ui.answerSecrets({QStringLiteral("1234")});
    openWizard([&] {
        QString status = QStringLiteral("unset");
        const qint64 row = rowStatus(ports.at(0), status);
        ASSERT_GE(row, 0);
        EXPECT_EQ(status, QString());
        EXPECT_EQ(m_wizard.Get_Item_Text(row, DeviceKey::SmsMode), "PDU Mode");
        EXPECT_EQ(m_wizard.Get_Item_Text(row, DeviceKey::DefSmsc), "+447785016005");
        // The unlocked row is highlighted so that the test send goes through it.
        m_wizard.tableViewSelectionDidChange(row);
        m_wizard.testNumberEdited(QStringLiteral("+447700900123"));
        m_wizard.Send_Test_SMS_Pressed();
        waitForTestMessage(m_wizard);
        EXPECT_EQ(m_modems->messages(0).size(), 1);
        m_wizard.ContinueOfflinePressed();
    });
}

TEST_F(UnusablePhoneTest, ThePinIsEnteredOnPhonesAsUsersHaveThem) {
    // Unsolicited codes among the answers to the PIN's commands; network answers after the
    // read window of the test message.
    std::vector<ModemProfile> phones;
    // Both profiles get the PIN "1234", and one scripted answer is queued for each phone.
    for (const char* name : {"realphone", "lateanswer"}) {
        ModemProfile phone = profile(name);
        phone.simPin = "1234";
        phones.push_back(phone);
    }
    const QStringList ports = startPhones(phones);
    m_ui.answerSecrets({QStringLiteral("1234"), QStringLiteral("1234")});
    openWizard([&] {
        // One prompt for each phone.
        EXPECT_EQ(eventTexts(ScriptedUiServices::Kind::Secret).size(), 2);
        for (int phone = 0; phone < 2; ++phone) {
            SCOPED_TRACE(phone);
            QString status = QStringLiteral("unset");
            const qint64 row = rowStatus(ports.at(phone), status);
            ASSERT_GE(row, 0);
            EXPECT_EQ(status, QString());
            EXPECT_EQ(m_wizard.Get_Item_Text(row, DeviceKey::SmsMode), "PDU Mode");
            m_wizard.tableViewSelectionDidChange(row);
            m_wizard.testNumberEdited(QStringLiteral("+447700900123"));
            m_wizard.Send_Test_SMS_Pressed();
            waitForTestMessage(m_wizard);
            EXPECT_EQ(m_modems->messages(phone).size(), 1);
            // Exactly one PIN entry command per phone, even with unsolicited codes mixed into the
            // answers.
            EXPECT_EQ(QString::fromLatin1(received(phone)).count("AT+CPIN=\""), 1);
        }
        m_wizard.ContinueOfflinePressed();
    });
}

TEST_F(UnusablePhoneTest, AWrongPinIsReportedWithTheTriesLeftAndNeverRetried) {
    const QStringList ports = startPhones({profile("simpin")});
    // Only the wrong "0000" is used; the second answer stays unused because the PIN is not asked
    // for again.
    m_ui.answerSecrets({QStringLiteral("0000"), QStringLiteral("1234")});
    openWizard([&] {
        QString status;
        ASSERT_EQ(rowStatus(ports.at(0), status), 0);
        EXPECT_EQ(status, SimLock::PinRequiredStatus);
        EXPECT_EQ(eventTexts(ScriptedUiServices::Kind::Secret).size(), 1);
        ASSERT_EQ(m_ui.alerts().size(), 1);
        // The refusal shows the tries the SIM reports as left, here 2.
        EXPECT_EQ(m_ui.alerts().at(0),
                  "\nGSM-1\r\nThe SIM card did not accept the PIN. Parvel does not try it again: "
                  "three wrong PINs lock the SIM card until its PUK is entered. Tries left: 2.");
        // The PIN entry command was sent once only, so the second scripted answer never reached
        // the phone.
        EXPECT_EQ(QString::fromLatin1(received(0)).count("AT+CPIN=\""), 1);
        m_wizard.ContinueOfflinePressed();
    });
}

} // namespace
