#pragma once

#include <QString>

// Whether the desktop has an application set up for a file's type.
class DefaultApplication {
public:
    // False only when the desktop's MIME database says that no application is set up for the
    // file's type; true when it names one or cannot be asked.
    static bool isSetUpFor(const QString& path);
};
