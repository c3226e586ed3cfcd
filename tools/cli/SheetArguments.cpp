/*
 * Helpers shared by the commands that take an .xlsx file. They recognise a workbook by its
 * extension and open it through WorkbookReader. They also turn --sheet and column arguments into
 * positions counted from 0. Problems are reported through the CommandLine, so callers only pass
 * along the exit code or the empty result.
 */
#include "SheetArguments.h"

#include "CommandLine.h"
#include "Terminal.h"
#include "app/RecipientImportReceiver.h"
#include "spreadsheets/CellReference.h"
#include "spreadsheets/WorkbookReader.h"

#include <QFileInfo>

QCommandLineOption SheetArguments::sheetOption() {
    return QCommandLineOption(QStringLiteral("sheet"),
                              QStringLiteral("The sheet: its name or its position from 1 "
                                             "(default: the first)."),
                              QStringLiteral("S"));
}

// Only the last suffix is compared, without regard to case: "List.XLSX" counts as a workbook,
// while "list.xls" and "list.xlsx.bak" do not.
bool SheetArguments::isWorkbook(const QString& path) {
    return QFileInfo(path).suffix().toLower() == QLatin1String("xlsx");
}

std::optional<int> SheetArguments::open(const CommandLine& line, WorkbookReader& reader,
                                        const QString& path) {
    // A missing file is a usage error (exit 2), whereas a file that exists but cannot be read is a
    // Failure (exit 1).
    if (!QFileInfo(path).isFile())
        return line.usageError(QStringLiteral("the workbook %1 does not exist").arg(path));
    if (reader.ReadWorkbook(path))
        return std::nullopt;
    Terminal::note(unreadable(reader.errorString()));
    return CommandLine::Failure;
}

std::optional<int> SheetArguments::sheetOf(const CommandLine& line, const QStringList& names,
                                           const QString& path, const QString& value) {
    // usageError is called here only for its message, and its return value is dropped. The caller
    // maps the empty result to BadArguments.
    if (names.isEmpty()) {
        line.usageError(QStringLiteral("%1 has no sheet").arg(path));
        return std::nullopt;
    }
    if (value.isEmpty())
        return 0;
    // A sheet name is matched before a position. With sheets {"2", "Data"}, the value "2" selects
    // index 0 by name, not index 1 by position.
    if (const qsizetype byName = names.indexOf(value); byName >= 0)
        return int(byName);
    bool isNumber = false;
    const int position = value.toInt(&isNumber);
    // Positions count from 1: "1" gives 0, while "0", negative numbers and numbers beyond the
    // sheet count all fall through to the error.
    if (isNumber && position >= 1 && position <= names.size())
        return position - 1;
    line.usageError(QStringLiteral("%1 has no sheet \"%2\" (its sheets: %3)")
                        .arg(path, value, names.join(QStringLiteral(", "))));
    return std::nullopt;
}

int SheetArguments::columnOf(const QStringList& titles, bool hasTitleRow, const QString& value) {
    // Titles are matched exactly, including case, against the trimmed value. A title wins over
    // letters, so a title "B" in column A gives 0.
    if (hasTitleRow) {
        const qsizetype byTitle = titles.indexOf(value.trimmed());
        if (byTitle >= 0)
            return int(byTitle);
    }
    // Letters are the fallback, so "C" gives 2 when there are at least three titles. A result at
    // or past the number of titles gives -1.
    const int byLetters = CellReference::columnOf(value.trimmed(), false);
    return byLetters < titles.size() ? byLetters : -1;
}

QString SheetArguments::unreadable(const QString& reason) {
    return RecipientImportReceiver::NothingImportedText + QLatin1Char('\n') + reason;
}
