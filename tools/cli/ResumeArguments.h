#pragma once

#include <QCommandLineOption>
#include <QList>

#include <optional>

class CommandLine;
class ParvelAppDelegate;

// `run --pace SECONDS` and `run --resume [--include-unknown]`: the pause each device makes after
// a message, and going on with the run an interruption left in the data folder's journal.
class ResumeArguments {
public:
    ResumeArguments();

    QList<QCommandLineOption> options() const { return {m_pace, m_resume, m_includeUnknown}; }
    // After the command line was parsed: the exit code when the options are wrong.
    std::optional<int> take(const CommandLine& line);
    bool resuming() const { return m_resuming; }

    // Sets the pace, and when resuming fills the list and the options with the interrupted
    // run's; the exit code when there is nothing to resume, or when a new run would replace
    // the journal of an interrupted one.
    std::optional<int> apply(ParvelAppDelegate& app, bool dryRun) const;

private:
    QCommandLineOption m_pace;
    QCommandLineOption m_resume;
    QCommandLineOption m_includeUnknown;
    std::optional<int> m_paceSeconds;
    bool m_resuming = false;
    bool m_withUnknown = false;
};
