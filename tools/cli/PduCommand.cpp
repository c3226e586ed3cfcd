/*
 * Implements the pdu subcommand without touching any device. It parses --to and --text, plus the
 * optional --smsc, --flash and --unicode, and checks them with MessageArguments in a fixed order.
 * It then asks SmsSubmission::pduMessage for the parts and prints each one as its PDU, a space and
 * its TPDU length. The first failing check becomes the usage error, and an empty part list ends
 * with Failure.
 */
#include "PduCommand.h"

#include "CommandLine.h"
#include "MessageArguments.h"
#include "Terminal.h"
#include "modem/SmsSubmission.h"

namespace {

const QString Description = QStringLiteral(
    "Prints the SMS-SUBMIT PDUs that a PDU-mode send submits for the message, one line per part: "
    "the PDU in hexadecimal (service-centre field first), a space, and its TPDU length (what "
    "AT+CMGS takes). A long message gets a new concatenation reference each time.");

} // namespace

// Returns an exit code from CommandLine: parse's own code (help or bad options), a usage error,
// Failure when encoding gives no part, otherwise Success.
int PduCommand::run(const QStringList& args) {
    CommandLine line(QStringLiteral("pdu"),
                     QStringLiteral("pdu --to NUMBER --text TEXT [--smsc NUMBER] [--flash] "
                                    "[--unicode]"),
                     Description);
    const QCommandLineOption toOption(QStringLiteral("to"), QStringLiteral("Recipient's number."),
                                      QStringLiteral("NUMBER"));
    const QCommandLineOption textOption(QStringLiteral("text"), QStringLiteral("The message."),
                                        QStringLiteral("TEXT"));
    const QCommandLineOption smscOption(
        QStringLiteral("smsc"),
        QStringLiteral("Service-centre number (default: none, the device's own)."),
        QStringLiteral("NUMBER"));
    const QCommandLineOption flashOption(QStringLiteral("flash"),
                                         QStringLiteral("A flash message (class 0)."));
    const QCommandLineOption unicodeOption(QStringLiteral("unicode"),
                                           QStringLiteral("Encode the text as UCS-2."));
    line.addOptions({toOption, textOption, smscOption, flashOption, unicodeOption});
    if (const auto exit = line.parse(args))
        return *exit;

    // Presence is checked before any value, with --to first, so when both options are missing only
    // --to is named.
    if (!line.isSet(toOption))
        return line.usageError(QStringLiteral("--to is missing"));
    if (!line.isSet(textOption))
        return line.usageError(QStringLiteral("--text is missing"));
    QString number;
    // The checks run in the order --to, --smsc, --text, and each runs only while problem is still
    // empty, so only the first problem is reported. number and smsc receive the cleaned forms that
    // pduMessage is given.
    QString problem =
        MessageArguments::numberProblem(QStringLiteral("--to"), line.value(toOption), number);
    // Stays empty without --smsc, which the option's help calls using the device's own centre.
    QString smsc;
    if (problem.isEmpty() && line.isSet(smscOption))
        problem =
            MessageArguments::numberProblem(QStringLiteral("--smsc"), line.value(smscOption), smsc);
    const QString text = line.value(textOption);
    const bool unicode = line.isSet(unicodeOption);
    if (problem.isEmpty())
        problem = MessageArguments::textProblem(QStringLiteral("--text"), text, unicode);
    if (!problem.isEmpty())
        return line.usageError(problem);

    const SmsSubmission::PduMessage message =
        SmsSubmission::pduMessage(number, text, smsc, line.isSet(flashOption), unicode);
    // The arguments already passed their checks, so an empty part list is reported as a runtime
    // Failure rather than a usage error.
    if (message.parts.isEmpty()) {
        Terminal::note(QStringLiteral("the message cannot be encoded"));
        return CommandLine::Failure;
    }
    // One line per part, so a two-part message gives two lines, each holding the hexadecimal PDU,
    // a space and the TPDU length.
    for (const SmsSubmission::PduPart& part : message.parts)
        Terminal::out(part.pdu + QLatin1Char(' ') + QString::number(part.tpduLength));
    return CommandLine::Success;
}
