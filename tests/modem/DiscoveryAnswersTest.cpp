#include "support/ModemFixture.h"

#include <utility>
#include <vector>

namespace {

// What the virtual modems tell a device scan, as the engine reads it (trimmed): request and
// answer scripts per profile.
class DiscoveryAnswersTest : public ModemFixture {
protected:
    using Script = std::vector<std::pair<QByteArray, QString>>;

    void expectScript(int modem, const Script& script) {
        DIDIDO engine;
        const int fd = connect(engine, modemPath(modem));
        ASSERT_GE(fd, 0);
        for (const auto& [command, answer] : script) {
            ASSERT_TRUE(engine.Write_Command(fd, command));
            engine.Read_Command(fd, QStringLiteral("OK"));
            EXPECT_EQ(engine.m_sLastResponse().toStdString(), answer.toStdString())
                << "modem " << modem << ": " << command.toStdString();
        }
        disconnect(engine, fd);
    }
};

TEST_F(DiscoveryAnswersTest, QuirkyHandsetAndAModemWithoutMessages) {
    startModems({profile("quirky"), profile("nosms")});
    expectScript(
        0, {
               {"AT+GMI\r\n", "Undefined\r\n\r\nOK"}, // no echo
               {"AT+CGMI\r", "QuirkTel\r\n\r\nOK"},
               {"AT+CGMM\r", "Model: X200\r\n\r\nOK"},
               {"AT+CBC\r", "+CBC: 1,80\r\n\r\nOK"},
               // Its factory character set is UCS2, so AT&F keeps it.
               {"AT&F\r", "OK"},
               {"AT+CSCA?\r", "+CSCA: \"002B003400340037003800300032003000390032003000330035\",145"
                              "\r\n\r\nOK"},
               {"AT+CSCS=\"HEX\"\r", "OK"},
               {"AT+CSCA?\r", "+CSCA: \"2B343437383032303932303335\",145\r\n\r\nOK"},
               {"AT+CSCS=\"GSM\"\r", "OK"},
               {"AT+CSCA?\r", "+CSCA: \"+447802092035\",145\r\n\r\nOK"},
           });
    expectScript(1, {
                        {"AT+CSMS=?\r", "AT+CSMS=?\r\r\nERROR"},
                        {"AT+CSMS=0\r", "AT+CSMS=0\r\r\nERROR"},
                    });
}

TEST_F(DiscoveryAnswersTest, OnlyThePortsOfOnePhoneShareAnImei) {
    ModemProfile twoPorts = profile("twoports");
    twoPorts.echo = false;
    startModems({profile("noecho"), twoPorts, twoPorts, twoPorts, profile("noecho")});
    // Phone 0, phone 1 on ports 1 and 2, phone 2 (a second twoports) and phone 3: the next
    // serial numbers of the model, each with its check digit.
    const QString imeis[] = {"356938035643809", "356938035643817", "356938035643817",
                             "356938035643825", "356938035643833"};
    for (int modem = 0; modem < 5; ++modem)
        expectScript(modem, {{"AT+CGSN\r", imeis[modem] + "\r\n\r\nOK"}});
}

} // namespace
