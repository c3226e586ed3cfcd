#pragma once

#include <QString>

class ParvelAppDelegate;
class Recipients;

// Fills the main window's recipient list from the list file of `parvel-cli run`.
//
// A file of numbers (text, CSV or RTF) is loaded exactly as the main window's Load command
// loads it: same reader, same number admission, every number with the composer's message. A
// CSV file whose lines are "number,message" (the form for a list without --message) gives each
// number its own message; its numbers go through the same admission.
class ListFile {
public:
    // The file extensions the list may have.
    static bool isListFile(const QString& path);

    // Runs the main window's number load and waits for it to end.
    static void loadNumbers(ParvelAppDelegate& app, const QString& path);

    // Reads "number,message" lines (the message may hold commas; a message in double quotes
    // may hold doubled quotes). Lines whose number is refused are told on standard error and
    // left out. Returns "" or what makes the file unusable (a message too long or, without
    // Unicode, outside the GSM alphabet, named by its line).
    static QString loadNumbersWithMessages(Recipients& recipients, const QString& path,
                                           bool unicode);
};
