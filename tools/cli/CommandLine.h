#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

// The arguments of one subcommand: its options, --help, and the exit codes every subcommand
// shares. Errors name the subcommand and what is wrong, and point to its --help.
class CommandLine {
public:
    enum Exit { Success = 0, Failure = 1, BadArguments = 2 };

    // synopsis: the usage line after "parvel-cli ", e.g. "pdu --to NUMBER --text TEXT".
    CommandLine(const QString& command, const QString& synopsis, const QString& description);

    // The subcommand takes words besides its options (an action and its argument) and counts
    // them itself.
    void acceptPositionalArguments() { m_takesPositionals = true; }

    void addOption(const QCommandLineOption& option);
    // An argument that is not an option, such as a file; parse() then wants exactly one.
    void addPositionalArgument(const QString& name, const QString& description);
    QString positionalArgument() const;
    void addOptions(const QList<QCommandLineOption>& options);
    // Positional arguments in any number, for the command to count itself (its help shows
    // syntax); parse() then leaves them all to the command.
    void addPositionalArguments(const QString& name, const QString& description,
                                const QString& syntax);

    // args are the subcommand's own arguments (without "parvel-cli" and the subcommand).
    // Nothing when the command should run; otherwise the exit code to end with, after the help
    // text (Success) or the error (BadArguments) has been printed.
    std::optional<int> parse(const QStringList& args);

    bool isSet(const QCommandLineOption& option) const { return m_parser.isSet(option); }
    QString value(const QCommandLineOption& option) const { return m_parser.value(option); }
    QStringList values(const QCommandLineOption& option) const { return m_parser.values(option); }
    QStringList positionalArguments() const { return m_parser.positionalArguments(); }

    // Prints "parvel-cli <command>: <message>" and the pointer to --help; returns BadArguments.
    int usageError(const QString& message) const;
    QString helpText() const;

private:
    QString m_command;
    QString m_synopsis;
    QString m_positionalName;
    QCommandLineParser m_parser;
    bool m_takesPositionals = false;
};
