#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Reads a file of phone numbers (text, CSV or RTF) and hands over its well-formed numbers, in
// file order, in batches. It runs on a worker thread: it reads only the file and touches no
// list and no window, so the duplicate and exclusion tests stay with the receiver.
//
// CSV lines end at CRLF, LF or CR; every comma-separated field of every line is a candidate
// (with "\", "{" and "}" removed), so a one-column file is a plain list of numbers. Text and RTF
// are split at line feeds; each line, with "\", "{", "}", "-" and spaces removed and trimmed, is
// a candidate.
class NumberFileLoader {
public:
    enum class Outcome {
        Read,       // every candidate was offered
        Unreadable, // the file could not be read
        NoText,     // the file holds no text (empty, or bytes that decode to nothing)
        Stopped,    // the receiver asked to stop
    };

    // Called with each batch of cleaned numbers and how much of the file is done (0-100);
    // returns false to stop the load. Batches may be empty when only the progress moved.
    using BatchSink = std::function<bool(const QStringList& numbers, int percent)>;

    static Outcome Load_Num_Func(const QString& path, const BatchSink& sink);

private:
    static Outcome offerCandidates(const QString& text, bool csv, const BatchSink& sink);
};
