/*
 * Defines --port and --to for a command that sends through one device, checks after parsing that
 * both were given, and checks the number with the shared rules.
 */
#include "DeviceTarget.h"

#include "CommandLine.h"
#include "MessageArguments.h"

DeviceTarget::DeviceTarget(const QString& toDescription)
    : m_portOption(QStringLiteral("port"), QStringLiteral("Device path of the phone or modem."),
                   QStringLiteral("PATH"))
    , m_toOption(QStringLiteral("to"), toDescription, QStringLiteral("NUMBER")) {}

QList<QCommandLineOption> DeviceTarget::options() const {
    return {m_portOption, m_toOption};
}

QString DeviceTarget::missing(const CommandLine& line) {
    // This covers both a missing --port and one given twice.
    if (line.values(m_portOption).size() != 1)
        return QStringLiteral("give exactly one --port");
    // The port is stored even when --to then turns out to be missing.
    m_port = line.value(m_portOption);
    if (!line.isSet(m_toOption))
        return QStringLiteral("--to is missing");
    return QString();
}

QString DeviceTarget::numberProblem(const CommandLine& line) {
    // The option name is passed in so that the message names --to, and m_number is handed over to
    // receive the cleaned number.
    return MessageArguments::numberProblem(QStringLiteral("--to"), line.value(m_toOption),
                                           m_number);
}
