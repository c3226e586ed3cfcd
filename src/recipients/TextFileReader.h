#pragma once

#include <QString>

// Reads a text file a user chose: RTF files (by their extension) through the RTF reader, any
// other file decoded with its encoding detected. Thread safe.
class TextFileReader {
public:
    enum class Outcome {
        Read,       // the text is there
        Unreadable, // the file could not be read
        NoText,     // the file holds no text (empty, or bytes that decode to nothing)
    };
    struct Result {
        Outcome outcome = Outcome::Unreadable;
        QString text;
    };

    static Result read(const QString& path);
};
