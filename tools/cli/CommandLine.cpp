/*
 * Wraps QCommandLineParser for one parvel-cli subcommand. The constructor registers --help,
 * callers add options and at most one named positional argument, and parse() runs the parser,
 * answers --help and reports argument errors through usageError(). Options are read afterwards
 * through the parser-backed accessors, so their values mean something only once parse() has
 * returned nothing.
 */
#include "CommandLine.h"

#include "Terminal.h"

CommandLine::CommandLine(const QString& command, const QString& synopsis,
                         const QString& description)
    : m_command(command)
    , m_synopsis(synopsis) {
    m_parser.setApplicationDescription(description);
    // Single-dash words are read as long options, so -help works like --help instead of being
    // split into letters.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                          QStringLiteral("Shows this help.")));
}

void CommandLine::addOption(const QCommandLineOption& option) {
    m_parser.addOption(option);
}

void CommandLine::addPositionalArgument(const QString& name, const QString& description) {
    m_positionalName = name;
    m_parser.addPositionalArgument(name, description);
}

QString CommandLine::positionalArgument() const {
    // Empty when no positional argument was given.
    return m_parser.positionalArguments().value(0);
}

void CommandLine::addOptions(const QList<QCommandLineOption>& options) {
    m_parser.addOptions(options);
}

std::optional<int> CommandLine::parse(const QStringList& args) {
    // The parser takes the program's name first.
    if (!m_parser.parse(QStringList{QStringLiteral("parvel-cli")} + args)) {
        // The parser's own error text, such as one about an unknown option, becomes the message.
        return usageError(m_parser.errorText());
    }
    if (m_parser.isSet(QStringLiteral("help"))) {
        Terminal::out(helpText());
        // Help is checked before every other rule, so --help together with missing arguments still
        // prints the help and exits 0.
        return Success;
    }
    const QStringList positional = m_parser.positionalArguments();
    if (!m_positionalName.isEmpty() && positional.isEmpty())
        return usageError(QStringLiteral("%1 is missing").arg(m_positionalName));
    // For example, with NAME registered, the arguments "a b" give expected 1, and the complaint
    // names "b", the first extra word.
    const qsizetype expected = m_positionalName.isEmpty() ? 0 : 1;
    if (!m_positional && positional.size() > expected) {
        return usageError(
            QStringLiteral("unexpected argument \"%1\"").arg(positional.at(expected)));
    }
    return std::nullopt;
}

int CommandLine::usageError(const QString& message) const {
    Terminal::err(QStringLiteral("parvel-cli %1: %2").arg(m_command, message));
    // Both lines go through Terminal::err, and the caller exits with the returned code.
    Terminal::err(QStringLiteral("Try 'parvel-cli %1 --help'.").arg(m_command));
    return BadArguments;
}

QString CommandLine::helpText() const {
    // The parser's own text starts with a usage line naming the program file; ours names the
    // subcommand and its arguments instead.
    QString text = m_parser.helpText();
    const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));
    // For example, "Usage: /usr/bin/parvel-cli [options]\n…" becomes "Usage: parvel-cli pdu --to
    // NUMBER --text TEXT\n…", and the rest of the parser's text is kept.
    text = QStringLiteral("Usage: parvel-cli ") + m_synopsis + text.mid(firstBreak);
    // Trailing newlines are stripped so that the printed help does not end in blank lines.
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}
