#include "SentItemsCommand.h"

#include "CommandLine.h"
#include "Terminal.h"
#include "stores/DataFolder.h"
#include "stores/SentItemsFile.h"

namespace {

const QString Description = QStringLiteral(
    "Prints the sent items of the data folder, one a line: date, status, number and message,\n"
    "separated by tabs (a line break inside a message as \\n).");

const QString SentStatus = QStringLiteral("Message sent successfully.");

bool passes(const QString& filter, const SentItem& item) {
    if (filter == QLatin1String("sent"))
        return item.Status == SentStatus;
    if (filter == QLatin1String("unsent"))
        return item.Status != SentStatus;
    return true;
}

} // namespace

int SentItemsCommand::run(const QStringList& args) {
    CommandLine line(QStringLiteral("sent-items"),
                     QStringLiteral("sent-items [--filter all|sent|unsent]"), Description);
    const QCommandLineOption filterOption(
        QStringLiteral("filter"),
        QStringLiteral("Only the sent items (status \"Message sent successfully.\") or only the "
                       "others; default all."),
        QStringLiteral("all|sent|unsent"), QStringLiteral("all"));
    line.addOption(filterOption);
    if (const auto exit = line.parse(args))
        return *exit;
    const QString filter = line.value(filterOption);
    if (filter != QLatin1String("all") && filter != QLatin1String("sent") &&
        filter != QLatin1String("unsent"))
        return line.usageError(QStringLiteral("--filter takes all, sent or unsent"));

    const DataFolder folder(DataFolder::defaultApplicationFolder());
    for (const SentItem& item : SentItemsFile(folder).readAll()) {
        if (!passes(filter, item))
            continue;
        QString message = item.Message;
        message.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        Terminal::out(QStringList{item.Date, item.Status, item.Number, message}.join(u'\t'));
    }
    return CommandLine::Success;
}
