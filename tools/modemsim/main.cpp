// parvel-modemsim: virtual GSM modems for trying Parvel without a phone. Each modem is a
// pseudo-terminal registered in Parvel's ports folder, so a device scan finds it; the
// registrations go away when the program is stopped with Ctrl-C or SIGTERM.
#include "ModemProfile.h"
#include "ModemSimulator.h"
#include "ParvelRelease.h"
#include "modem/VirtualPorts.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <csignal>
#include <cstdio>

namespace {

const QString PortNamePrefix = QStringLiteral("vmodem");

void fail(const QString& message) {
    std::fprintf(stderr, "parvel-modemsim: %s\n", qPrintable(message));
}

// Modem i gets the i-th profile; the last one named serves the rest.
bool profilesFor(int count, const QStringList& names, std::vector<ModemProfile>& profiles) {
    // Each modem takes the profile at its own position in the list, or the last one named when the
    // list is shorter; for example, with "a,b" and four modems the profiles are a, b, b, b. Names
    // are trimmed, and an empty list gives "generic" to every modem.
    for (int i = 0; i < count; ++i) {
        const QString name =
            names.isEmpty() ? QStringLiteral("generic") : names.value(i, names.last()).trimmed();
        const std::optional<ModemProfile> profile = ModemProfile::named(name);
        // Stops at the first unknown name and leaves any profiles already pushed in place; the
        // caller exits without using them.
        if (!profile) {
            fail(QStringLiteral("unknown profile \"%1\" (known: %2)")
                     .arg(name, ModemProfile::names().join(QStringLiteral(", "))));
            return false;
        }
        profiles.push_back(*profile);
    }
    return true;
}

// Names not taken by another running simulator: vmodem0, vmodem1, ...
QStringList freePortNames(int count) {
    // Compares by file name only, so a port registered under any folder path still counts as taken
    // under its bare name.
    QSet<QString> taken;
    for (const QString& path : VirtualPorts::registeredPorts())
        taken.insert(QFileInfo(path).fileName());
    QStringList names;
    // Runs until enough names are found, skipping taken ones; for example, with vmodem0 and
    // vmodem2 taken and two wanted, the result is vmodem1 and vmodem3.
    for (int i = 0; names.size() < count; ++i) {
        const QString name = PortNamePrefix + QString::number(i);
        if (!taken.contains(name))
            names << name;
    }
    return names;
}

} // namespace

int main(int argc, char* argv[]) {
    // Blocked before any thread starts, so that only sigwait below ever takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the mask of the thread that creates them, so this has to come before
    // QCoreApplication and the simulator start any thread.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("parvel-modemsim"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ParvelVersion));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Virtual GSM modems on pseudo-terminals."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption countOption(QStringLiteral("count"),
                                         QStringLiteral("Number of modems (1 to 32)."),
                                         QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption profileOption(
        QStringLiteral("profile"),
        QStringLiteral("Profiles of modem 0, 1, ... (%1).")
            .arg(ModemProfile::names().join(QStringLiteral(", "))),
        QStringLiteral("p0,p1,..."));
    const QCommandLineOption latencyOption(QStringLiteral("latency-ms"),
                                           QStringLiteral("Delay before every answer."),
                                           QStringLiteral("M"), QStringLiteral("0"));
    const QCommandLineOption outboxOption(
        QStringLiteral("outbox"), QStringLiteral("Folder for the messages the modems receive."),
        QStringLiteral("DIR"));
    parser.addOptions({countOption, profileOption, latencyOption, outboxOption});
    // On a parse error, --help or --version, process() prints and ends the program here.
    parser.process(app);

    bool countOk = false;
    bool latencyOk = false;
    const int count = parser.value(countOption).toInt(&countOk);
    const int latency = parser.value(latencyOption).toInt(&latencyOk);
    // Exit code 2 marks bad command-line input; 1 is used further down for failures while setting
    // up.
    if (!countOk || count < 1 || count > 32) {
        fail(QStringLiteral("--count must be a number from 1 to 32"));
        return 2;
    }
    if (!latencyOk || latency < 0) {
        fail(QStringLiteral("--latency-ms must be a number of 0 or more"));
        return 2;
    }
    std::vector<ModemProfile> profiles;
    const QStringList names =
        parser.value(profileOption).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!profilesFor(count, names, profiles))
        return 2;

    QStringList profileNames;
    for (const ModemProfile& profile : profiles)
        profileNames << profile.name;
    ModemSimulator simulator(std::move(profiles), std::chrono::milliseconds(latency));
    // Each modem's outbox file carries the name a scan shows for its port.
    const QStringList portNames = freePortNames(count);
    // Names are given to the modems before start, so their outbox records already carry the names
    // used for registration.
    for (int i = 0; i < count; ++i)
        simulator.setModemName(i, portNames[i]);
    if (parser.isSet(outboxOption)) {
        // Made absolute so that the folder does not depend on the working directory after this
        // point.
        const QString outbox = QDir(parser.value(outboxOption)).absolutePath();
        if (!QDir().mkpath(outbox)) {
            fail(QStringLiteral("cannot create the outbox folder %1").arg(outbox));
            return 1;
        }
        simulator.setOutboxFolder(outbox);
    }
    QString error;
    if (!simulator.start(error)) {
        fail(error);
        return 1;
    }

    QStringList registered;
    int status = 0;
    // Stops at the first registration that fails; registered then holds only the names actually
    // added, so the cleanup below removes nothing it did not create.
    for (int i = 0; i < count; ++i) {
        if (!VirtualPorts::registerPort(portNames[i], simulator.path(i))) {
            fail(QStringLiteral("cannot register %1 in %2")
                     .arg(portNames[i], VirtualPorts::folder()));
            status = 1;
            break;
        }
        registered << portNames[i];
        const QString link = VirtualPorts::folder() + QLatin1Char('/') + portNames[i];
        std::printf("%s -> %s (%s)\n", qPrintable(link), qPrintable(simulator.path(i)),
                    qPrintable(profileNames[i]));
    }
    // Flushed before blocking, so the list of ports appears even when stdout is a pipe or a file.
    std::fflush(stdout);

    if (status == 0) {
        int signal = 0;
        // Blocks until SIGINT or SIGTERM arrives; because both are blocked in every thread,
        // neither ends the process before the cleanup below runs.
        sigwait(&stopSignals, &signal);
    }
    // The registrations are removed before the simulator stops, on both the signal path and the
    // failure path.
    for (const QString& name : registered)
        VirtualPorts::unregisterPort(name);
    simulator.stop();
    return status;
}
