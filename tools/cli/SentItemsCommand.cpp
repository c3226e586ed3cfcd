/*
 * Implements the sent-items command. It reads every sent item from the default application data
 * folder. Without --export, it prints the items that pass the filter as tab-separated lines. With
 * --export, it writes them through the sent items window's export layout, row builder and status
 * filter, in the format given by the target's extension. The filter name, the extension and the
 * target's folder are all checked before the data folder is read, so a bad argument ends the run
 * with exit 2 without reading any items.
 */
#include "SentItemsCommand.h"

#include "CommandLine.h"
#include "Terminal.h"
#include "exports/StatusExport.h"
#include "exports/Status_Export_Option.h"
#include "stores/DataFolder.h"
#include "stores/SentItemsFile.h"
#include "stores/Sent_Items.h"

#include <QFileInfo>

namespace {

const QString Description = QStringLiteral(
    "Prints the sent items of the data folder, one a line: date, status, number and message,\n"
    "separated by tabs (a line break inside a message as \\n). With --export, writes them\n"
    "instead as the sent items window's Export does, as text, HTML or a workbook by the\n"
    "file's extension (.txt, .html or .xlsx).\n"
    "Exit status: 0 when done, 1 when there is no item to export or the file cannot be\n"
    "written, 2 for bad arguments.");

const QStringList Filters = {QStringLiteral("all"), QStringLiteral("sent"),
                             QStringLiteral("unsent")};

} // namespace

int SentItemsCommand::run(const QStringList& args) {
    CommandLine line(QStringLiteral("sent-items"),
                     QStringLiteral("sent-items [--export FILE] [--filter all|sent|unsent]"),
                     Description);
    const QCommandLineOption filterOption(
        QStringLiteral("filter"),
        QStringLiteral("Only the sent items (status \"Message sent successfully.\") or only the "
                       "others; default all."),
        QStringLiteral("all|sent|unsent"), QStringLiteral("all"));
    const QCommandLineOption exportOption(
        QStringLiteral("export"), QStringLiteral("The file to write (.txt, .html or .xlsx)."),
        QStringLiteral("FILE"));
    line.addOptions({filterOption, exportOption});
    if (const auto exit = line.parse(args))
        return *exit;
    // The positions of the filters are the export dialog's choices.
    const qsizetype filterIndex = Filters.indexOf(line.value(filterOption));
    if (filterIndex < 0)
        return line.usageError(QStringLiteral("--filter takes all, sent or unsent"));
    // The cast relies on the order of Filters matching the enumerators of
    // Status_Export_Option::Filter. For example, "unsent" sits at index 2 and so becomes the third
    // enumerator.
    const auto filter = static_cast<Status_Export_Option::Filter>(filterIndex);
    const QString target = line.value(exportOption);
    // The format is computed even without --export, from an empty path; it is consulted only when
    // --export is set.
    const auto format = RecordExport::formatOfPath(target);
    if (line.isSet(exportOption) && !format)
        return line.usageError(QStringLiteral("--export FILE must end in .txt, .html or .xlsx"));
    // Only the parent folder's existence is checked. For example, out/list.xlsx with no out folder
    // ends as a usage error with exit 2.
    if (line.isSet(exportOption) && !QFileInfo(QFileInfo(target).absolutePath()).isDir())
        return line.usageError(
            QStringLiteral("the folder of the --export file %1 does not exist").arg(target));

    const DataFolder folder(DataFolder::defaultApplicationFolder());
    const SentItemList items = SentItemsFile(folder).readAll();
    if (!line.isSet(exportOption)) {
        // Items are printed in the order readAll returns them, and each is tested against the
        // filter by its own Status.
        for (const SentItem& item : items) {
            if (!Status_Export_Option::passes(filter, item.Status))
                continue;
            QString message = item.Message;
            // Replacing each line break with the two characters \n keeps every item on a single
            // output line.
            message.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
            Terminal::out(QStringList{item.Date, item.Status, item.Number, message}.join(u'\t'));
        }
        // Printing succeeds with exit 0 even when no item passes the filter; export instead treats
        // an empty result as failure.
        return CommandLine::Success;
    }

    const RecordExport::Layout layout = Sent_Items::exportLayout();
    // For export, the filter runs over the rows built for the layout rather than over the items
    // themselves.
    const QList<QStringList> rows =
        StatusExport::filtered(layout, Sent_Items::exportRows(items), filter);
    // The two notes tell apart an empty store and a store whose items were all filtered out; both
    // end with exit 1.
    if (items.isEmpty() || rows.isEmpty()) {
        Terminal::note(items.isEmpty() ? Sent_Items::ListEmptyText
                                       : Status_Export_Option::NoItemText);
        return CommandLine::Failure;
    }
    // A failed write is reported as a failure (exit 1), not as a usage error, because the
    // arguments have already been validated.
    if (!RecordExport::write(target, *format, layout, rows)) {
        Terminal::note(
            QStringLiteral("Error in file accessing. %1 could not be written").arg(target));
        return CommandLine::Failure;
    }
    Terminal::note(QStringLiteral("%1 sent items written to %2").arg(rows.size()).arg(target));
    return CommandLine::Success;
}
