#pragma once

#include <QStringList>

// `parvel-cli sent-items`: prints the sent items of the data folder, or exports them as the
// sent items window does.
class SentItemsCommand {
public:
    static int run(const QStringList& args);
};
