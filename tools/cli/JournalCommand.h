#pragma once

#include <QStringList>

// `parvel-cli journal`: what an interrupted sending run left in the data folder's journal, and
// deleting it.
class JournalCommand {
public:
    static int run(const QStringList& args);
};
