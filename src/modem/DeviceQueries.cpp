#include "modem/DeviceQueries.h"

#include "modem/AtChannel.h"
#include "modem/DeviceAnswerParser.h"
#include "modem/DeviceDetails.h"

#include <array>

// One detail of the device record: the command, how its answer reads, and the command some
// phones need instead because they answer the first one with "Undefined".
struct DeviceQueries::Query {
    QByteArray command;
    QString (*parse)(const QString& answer);
    QString DeviceDetails::*field;
    QByteArray alternative = {};
    QString (*parseAlternative)(const QString& answer) = nullptr;
    // Shown when the read fails; none keeps the field as it was.
    const QString* onFailure = nullptr;
};

namespace {

using P = DeviceAnswerParser;
using Query = DeviceQueries::Query;

const QByteArray AtCommand = "AT\r\n";
const QString OkToken = QStringLiteral("\r\nOK\r\n");

const Query ImeiQuery{"AT+CGSN\r", P::imeiFromCgsn, &DeviceDetails::Port_IMEI, "AT+GSN\r",
                      P::imeiFromGsn};

// In the order the details are asked; the service centre comes last.
const std::array<Query, 8> DetailQueries = {{
    {"AT+GMI\r\n", P::manufacturerFromGmi, &DeviceDetails::Manuf, "AT+CGMI\r",
     P::manufacturerFromGmi},
    {"AT+GMM\r", P::modelFromGmm, &DeviceDetails::Model, "AT+CGMM\r", P::modelFromGmm},
    ImeiQuery,
    {"AT+CBC\r", P::batteryFromCbc, &DeviceDetails::battery, {}, nullptr, &P::NoBattery},
    {"AT+CSQ\r", P::signalFromCsq, &DeviceDetails::signal_str},
    {"AT+COPS?\r", P::operatorFromCops, &DeviceDetails::oprator},
    {"AT+GMR\r", P::revisionFromGmr, &DeviceDetails::revision, "AT+CGMR\r", P::revisionFromGmr},
    {"AT+CSCA?\r", P::serviceCentreFromCsca, &DeviceDetails::def_smsc},
}};

} // namespace

DeviceQueries::DeviceQueries(AtChannel& channel)
    : m_channel(channel) {}

DeviceQueries::Asked DeviceQueries::ask(int fd, const QByteArray& command) {
    m_channel.setLastResponse(QString());
    if (!m_channel.writeCommand(fd, command))
        return Asked::WriteFailed;
    return m_channel.read(fd, OkToken) ? Asked::Answered : Asked::ReadFailed;
}

DeviceQueries::Reading DeviceQueries::read(int fd, const Query& query) {
    Asked asked = ask(fd, query.command);
    if (asked != Asked::Answered)
        return {asked != Asked::WriteFailed, std::nullopt};
    const QString value = query.parse(m_channel.lastResponse());
    if (!query.parseAlternative || !DeviceAnswerParser::isUndefined(value))
        return {true, value};
    asked = ask(fd, query.alternative);
    if (asked != Asked::Answered)
        return {asked != Asked::WriteFailed, std::nullopt};
    return {true, query.parseAlternative(m_channel.lastResponse())};
}

bool DeviceQueries::Read_Ph_Values_NEW(int fd, DeviceDetails& details) {
    if (ask(fd, AtCommand) == Asked::WriteFailed)
        return false;
    for (const Query& query : DetailQueries) {
        const Reading reading = read(fd, query);
        if (!reading.written)
            return false;
        if (reading.value)
            details.*query.field = *reading.value;
        else if (query.onFailure)
            details.*query.field = *query.onFailure;
    }
    return true;
}

QString DeviceQueries::Get_IMEI_Number(int fd) {
    if (ask(fd, AtCommand) != Asked::Answered)
        return QString();
    // A phone that says "Undefined" to both commands is listed under that word; further such
    // phones then count as its other ports.
    return read(fd, ImeiQuery).value.value_or(QString());
}

bool DeviceQueries::supports(int fd, const QByteArray& testCommand) {
    return ask(fd, testCommand) == Asked::Answered &&
           DeviceAnswerParser::smsCommandSupported(m_channel.lastResponse());
}

bool DeviceQueries::Check_Msg_Sending_Supported(int fd) {
    // Both test commands end with a carriage return alone.
    return ask(fd, AtCommand) == Asked::Answered && supports(fd, "AT+CSMS=?\r") &&
           supports(fd, "AT+CMGS=?\r");
}
