#pragma once

#include <QString>

#include <optional>

// The command line's checks of what it is told to send, made with the program's own rules
// before any device is touched. Each check returns "" when the value is fine, else what is
// wrong with it, ready for a usage error.
class MessageArguments {
public:
    // A recipient (or service-centre) number as the device windows accept one, after spaces
    // and hyphens are removed; cleaned receives that form.
    static QString numberProblem(const QString& option, const QString& number, QString& cleaned);
    // Not empty, at most 1600 characters, and GSM 7-bit unless Unicode is allowed.
    static QString textProblem(const QString& what, const QString& text, bool unicode);
    // "pdu" or "text" as the device windows name the mode ("PDU Mode", "Text Mode"); "" for
    // an empty value (the device keeps the mode the scan found); nothing when unknown.
    static std::optional<QString> modeOf(const QString& value);
    // A message file decoded as the program decodes text files, without the line break that
    // ends its last line; nothing (with the reason in problem) when it cannot be read.
    static std::optional<QString> readTextFile(const QString& path, QString& problem);
};
