/*
 * Holds the --pace, --resume and --include-unknown options of the run command. The constructor
 * builds the options, take reads and checks them after parsing, and apply puts them into effect on
 * the application. take must run before apply, because apply uses the pace and flags that take
 * stored. apply either refuses a new run while an interrupted run's journal exists, or prepares
 * the interrupted run to be resumed.
 */
#include "ResumeArguments.h"

#include "CommandLine.h"
#include "Terminal.h"
#include "app/InterruptedRun.h"
#include "app/ParvelAppDelegate.h"
#include "sending/PaceSetting.h"

// The pace help takes its label and bounds from PaceSetting, so the help text and the range check
// in take use the same numbers.
ResumeArguments::ResumeArguments()
    : m_pace(QStringLiteral("pace"),
             QStringLiteral("%1, in seconds (%2 to %3; 0 sends as fast as the device answers). "
                            "Default: the application's setting, 2 unless changed.")
                 .arg(PaceSetting::Label)
                 .arg(PaceSetting::Minimum)
                 .arg(PaceSetting::Maximum),
             QStringLiteral("SECONDS"))
    , m_resume(QStringLiteral("resume"),
               QStringLiteral("Go on with the run that was interrupted (see 'parvel-cli "
                              "journal'): only its rows without an outcome are sent, with its "
                              "own message options; no --list or --message."))
    , m_includeUnknown(QStringLiteral("include-unknown"),
                       QStringLiteral("With --resume: send again the rows that went to a phone "
                                      "whose answer never came (\"Unknown (interrupted)\"); they "
                                      "may have been delivered already.")) {}

// Returns a usage exit code for a bad pace, or for --include-unknown without --resume, and nothing
// otherwise. Without --pace, m_paceSeconds stays unset and the application's own setting is kept.
std::optional<int> ResumeArguments::take(const CommandLine& line) {
    if (line.isSet(m_pace)) {
        bool ok = false;
        const int seconds = line.value(m_pace).toInt(&ok);
        // toInt fails on input such as "2.5" or "x", and ok catches that. The bounds are
        // inclusive, so Minimum and Maximum themselves pass.
        if (!ok || seconds < PaceSetting::Minimum || seconds > PaceSetting::Maximum)
            return line.usageError(QStringLiteral("--pace must be a whole number of seconds "
                                                  "from %1 to %2")
                                       .arg(PaceSetting::Minimum)
                                       .arg(PaceSetting::Maximum));
        m_paceSeconds = seconds;
    }
    m_resuming = line.isSet(m_resume);
    m_withUnknown = line.isSet(m_includeUnknown);
    // Both flags are stored before this check, but the returned exit code ends the command, so the
    // stored values are not used.
    if (m_withUnknown && !m_resuming)
        return line.usageError(QStringLiteral("--include-unknown goes with --resume"));
    return std::nullopt;
}

// Returns nothing to let the run go on, or Failure when there is nothing to resume or a new run
// would overwrite an interrupted journal.
std::optional<int> ResumeArguments::apply(ParvelAppDelegate& app, bool dryRun) const {
    if (m_paceSeconds)
        app.pauseBetweenMessages = *m_paceSeconds; // this run only; the setting stays
    InterruptedRun interrupted(app);
    if (!m_resuming) {
        // A new run's journal would take the place of the interrupted run's, and with it the
        // knowledge of what that run sent.
        if (interrupted.exists() && !dryRun) {
            Terminal::note(QStringLiteral(
                "an interrupted run's journal is waiting in the data folder: 'parvel-cli run "
                "--resume' sends its remaining messages, 'parvel-cli journal --discard' deletes "
                "it"));
            return CommandLine::Failure;
        }
        return std::nullopt;
    }
    if (!interrupted.exists()) {
        Terminal::note(QStringLiteral("no interrupted run to resume"));
        return CommandLine::Failure;
    }
    const JournalContents& contents = interrupted.contents();
    // Each row whose answer never came is listed with its number, and with whether
    // --include-unknown sends it again, before prepare decides what is left.
    const QList<int> unknown = contents.unknownRows();
    for (const int row : unknown)
        Terminal::note(QStringLiteral("%1: %2%3")
                           .arg(contents.rows.at(row).number, JournalContents::UnknownStatus,
                                m_withUnknown ? QStringLiteral(", sent again")
                                              : QStringLiteral(", not sent again")));
    // prepare receives whether unknown rows are to be sent again. A false result means no message
    // is left, and the command ends with Failure.
    if (!interrupted.prepare(m_withUnknown)) {
        Terminal::note(QStringLiteral("no message of the interrupted run is left to send"));
        return CommandLine::Failure;
    }
    // Reports accountedCount against messageCount, e.g. "resuming: 7 of 10 messages were accounted
    // for".
    Terminal::note(QStringLiteral("resuming: %1 of %2 messages were accounted for")
                       .arg(contents.accountedCount())
                       .arg(contents.messageCount()));
    return std::nullopt;
}
