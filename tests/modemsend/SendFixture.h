#pragma once

#include "modem/DIDIDO.h"
#include "support/ModemFixture.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <string>

// One engine talking to one virtual modem in this process, as a sending worker does (read
// time-out of 5 s), with every wait scaled down. Messages are judged by what the virtual modem
// decoded: the recipient's view.
class SendFixture : public ModemFixture {
public:
    enum class Format { Text, Pdu };
    static const char* formatName(Format format);
    // Runs a parameterised suite once per format, named after it.
    static inline const auto BothFormats = ::testing::Values(Format::Text, Format::Pdu);
    static std::string paramName(const ::testing::TestParamInfo<Format>& info);

protected:
    struct Options {
        QString number = QStringLiteral("+447700900123");
        QString smsc;
        bool flash = false;
        bool unicode = false;
    };

    // The modem's own service centre, which a send through a custom one must put back.
    static inline const QString DefaultCentre = QStringLiteral("+447785016005");

    void SetUp() override;
    void TearDown() override;

    // Starts one modem with this profile (in place of the one before) and opens it on the
    // engine.
    void start(const ModemProfile& modem);
    bool send(Format format, const QString& message, const Options& options, QString& status);
    QList<SubmittedMessage> outbox() const { return m_modems->messages(0); }
    // The modem's answer to a query, e.g. "AT+CSCS?".
    QString ask(const char* command);

private:
    void closeModem();

protected:
    DIDIDO m_engine;
    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    QTemporaryDir m_outboxFolder;
};
