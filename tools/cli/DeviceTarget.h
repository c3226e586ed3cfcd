#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

class CommandLine;

// The device and the recipient of a command that sends through one phone: exactly one
// --port PATH and a --to NUMBER that the device windows would accept.
class DeviceTarget {
public:
    // toDescription: what the --to number is for, as the command's help shows it.
    explicit DeviceTarget(const QString& toDescription);

    QList<QCommandLineOption> options() const;
    // After parsing: "" when there is one --port (port() gives it) and a --to, else what is
    // wrong, ready for a usage error.
    QString missing(const CommandLine& line);
    // The --to number checked with the program's own rules: "" when fine (number() gives its
    // cleaned form), else what is wrong with it.
    QString numberProblem(const CommandLine& line);
    const QString& port() const { return m_port; }
    const QString& number() const { return m_number; }

private:
    QCommandLineOption m_portOption;
    QCommandLineOption m_toOption;
    QString m_port;
    QString m_number;
};
