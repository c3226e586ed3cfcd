// parvel-cli: Parvel without windows, for scripts and for trying it out. It drives the same
// controllers as the application's windows through a terminal form of the user interface, so
// every rule, message, data file and log line is the application's own.
#include "CommandLine.h"
#include "ExclusionCommand.h"
#include "ExportCommand.h"
#include "JournalCommand.h"
#include "ParvelRelease.h"
#include "PduCommand.h"
#include "PinCommand.h"
#include "ProbeCommand.h"
#include "RunCommand.h"
#include "ScanCommand.h"
#include "SendOneCommand.h"
#include "SentItemsCommand.h"
#include "SheetsCommand.h"
#include "TemplatesCommand.h"
#include "Terminal.h"
#include "TerminalUiServices.h"
#include "common/Timing.h"

#include <QCoreApplication>

#include <utility>

namespace {

// Printed to standard output for help, and to the error stream when the command is missing or
// unknown; it lists the same twelve commands that main dispatches.
const QString Usage = QStringLiteral(
    "Usage: parvel-cli COMMAND [OPTIONS]\n"
    "\n"
    "Parvel from the command line: the same device scan, sending run, rules, data folder and\n"
    "diagnostic log as the application.\n"
    "\n"
    "Commands:\n"
    "  scan        list the phones and modems that can send messages\n"
    "  send        send one message through one device\n"
    "  run         send a list of numbers through one or more devices (a whole sending run)\n"
    "  journal     show what an interrupted run left (run --resume sends the rest)\n"
    "  pin         enter the SIM PIN of a phone that waits for it (typed at the terminal)\n"
    "  pdu         print the PDUs a PDU-mode send would submit for a message\n"
    "  export      write a list of numbers as a text file or a spreadsheet, as Export List does\n"
    "  sheets      list the sheets of an xlsx workbook, or the columns of one sheet\n"
    "  probe       try every SMS mode and service centre on one device with a test message each\n"
    "  sent-items  print or export the sent items\n"
    "  templates   list, add, import or export the templates\n"
    "  exclusion   keep the exclusion lists: the numbers 'run --exclude' leaves out\n"
    "\n"
    "'parvel-cli COMMAND --help' describes a command; 'parvel-cli --version' prints the\n"
    "version.\n"
    "\n"
    "Testing aid: PARVEL_TIME_SCALE=0.05 in the environment shortens every pause and time-out\n"
    "of the device dialogue to that fraction (for virtual modems only; real phones need the\n"
    "full times); PARVEL_READ_SCALE, when set, gives the read time-outs a fraction of their own.");

// A number above 0 and at most 1; `scale` is left as it is when the variable is not set.
bool timeScale(const char* variable, double& scale) {
    // An unset variable and an empty one are treated alike: scale keeps the caller's starting
    // value and the check passes.
    const QByteArray value = qgetenv(variable);
    if (value.isEmpty())
        return true;
    bool ok = false;
    scale = value.toDouble(&ok);
    return ok && scale > 0.0 && scale <= 1.0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("parvel-cli"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ParvelVersion));

    // mid(1) drops the program path, so the first element is the command name.
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        Terminal::err(Usage);
        return CommandLine::BadArguments;
    }
    // The command is taken off the list, so each command's run() sees only its own options.
    const QString command = args.takeFirst();
    // Help and version are answered before the environment is read, so a bad PARVEL_TIME_SCALE
    // does not keep them from working.
    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        command == QLatin1String("help")) {
        Terminal::out(Usage);
        return CommandLine::Success;
    }
    if (command == QLatin1String("--version")) {
        Terminal::out(QStringLiteral("parvel-cli ") + QLatin1String(ParvelVersion));
        return CommandLine::Success;
    }
    // The read time-outs follow the time scale unless they are given one of their own.
    double scale = 1.0;
    // -1 marks "not given": timeScale leaves it untouched when PARVEL_READ_SCALE is unset, and any
    // accepted value is above 0, so the readScale > 0.0 test below tells the two apart.
    double readScale = -1.0;
    for (const auto& [variable, value] :
         {std::pair{"PARVEL_TIME_SCALE", &scale}, std::pair{"PARVEL_READ_SCALE", &readScale}}) {
        // Either variable out of range stops the program with BadArguments before any interface is
        // installed.
        if (!timeScale(variable, *value)) {
            Terminal::err(QStringLiteral("parvel-cli: %1 must be a number above 0 and at most 1")
                              .arg(QLatin1String(variable)));
            return CommandLine::BadArguments;
        }
    }
    // Example: PARVEL_TIME_SCALE=0.05 alone calls only setScale(0.05); adding
    // PARVEL_READ_SCALE=0.5 also calls setReadScale(0.5).
    Timing::setScale(scale);
    if (readScale > 0.0)
        Timing::setReadScale(readScale);

    TerminalUiServices ui;
    // Each command that is handed ui uses it as a parameter; installing it globally as well serves
    // code that looks the services up instead.
    UiServices::install(&ui);
    // Stays BadArguments only for an unknown command, because every known branch assigns the
    // status its command returns.
    int status = CommandLine::BadArguments;
    if (command == QLatin1String("scan")) {
        status = ScanCommand::run(args, ui);
    } else if (command == QLatin1String("send")) {
        status = SendOneCommand::run(args, ui);
    } else if (command == QLatin1String("run")) {
        status = RunCommand::run(args, ui);
    } else if (command == QLatin1String("probe")) {
        status = ProbeCommand::run(args, ui);
    } else if (command == QLatin1String("pin")) {
        status = PinCommand::run(args, ui);
    } else if (command == QLatin1String("exclusion")) {
        status = ExclusionCommand::run(args, ui);
    } else if (command == QLatin1String("pdu")) {
        // pdu, sent-items, sheets and journal are run without the terminal services passed in.
        status = PduCommand::run(args);
    } else if (command == QLatin1String("sent-items")) {
        status = SentItemsCommand::run(args);
    } else if (command == QLatin1String("templates")) {
        status = TemplatesCommand::run(args, ui);
    } else if (command == QLatin1String("sheets")) {
        status = SheetsCommand::run(args);
    } else if (command == QLatin1String("journal")) {
        status = JournalCommand::run(args);
    } else if (command == QLatin1String("export")) {
        status = ExportCommand::run(args, ui);
    } else {
        // The unknown name goes to the error stream with the whole usage after it.
        Terminal::err(QStringLiteral("parvel-cli: unknown command \"%1\"\n").arg(command) + Usage);
    }
    // Cleared while ui still exists, so nothing is left pointing at the stack object once main
    // returns.
    UiServices::install(nullptr);
    return status;
}
