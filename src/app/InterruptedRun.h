#pragma once

#include "sending/JournalContents.h"

#include <QString>

class ParvelAppDelegate;

// A sending run that was interrupted (the program killed, a crash, a power loss) and left its
// journal in the data folder. Going on with it sends only the rows without an outcome, with the
// run's own message options, and keeps writing the same journal, so nothing is ever sent twice.
// Rows whose message went to a phone without an answer ("Unknown (interrupted)") are sent again
// only when the user asks for them.
class InterruptedRun {
public:
    enum class Choice { Resume, Keep, Discard };

    static const QString UnknownQuestionFormat;

    explicit InterruptedRun(ParvelAppDelegate& app);

    // There is an interrupted run's journal.
    bool exists() const { return m_contents.valid; }
    const JournalContents& contents() const { return m_contents; }

    // Puts the rows still to send into the recipient list (replacing it), sets the message
    // options to the run's, and has the next run go on with the journal. False when no row is
    // left to send.
    bool prepare(bool includeUnknown);

    // At start-up: asks whether to send the rest now (Yes), keep the journal for later (No) or
    // delete it (Discard). Yes asks about the unknown rows, if any, then opens the connection
    // wizard and sends. A journal with nothing left to send or to decide is removed quietly.
    Choice offer();

private:
    ParvelAppDelegate& m_app;
    JournalContents m_contents;
};
