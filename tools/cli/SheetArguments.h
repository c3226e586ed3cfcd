#pragma once

#include <QCommandLineOption>
#include <QString>
#include <QStringList>

#include <optional>

class CommandLine;
class WorkbookReader;

// The workbook arguments of the command line: opening the file, "--sheet S" (a sheet's name,
// or its position from 1) and a column given by its letters or its title. A workbook that
// cannot be read ends the command with Failure; a sheet or column it lacks with BadArguments.
class SheetArguments {
public:
    static QCommandLineOption sheetOption();
    static bool isWorkbook(const QString& path);

    // Nothing when the workbook opened; otherwise the exit code, after saying why.
    static std::optional<int> open(const CommandLine& line, WorkbookReader& reader,
                                   const QString& path);
    // The position from 0 of the sheet value names among the sheets of the workbook at path
    // (value empty: the first sheet); nothing on error, after saying why (exit code
    // BadArguments).
    static std::optional<int> sheetOf(const CommandLine& line, const QStringList& names,
                                      const QString& path, const QString& value);
    // The column position a title of the title row (when there is one) or column letters name;
    // -1 when neither names a column of the sheet.
    static int columnOf(const QStringList& titles, bool hasTitleRow, const QString& value);
    // The corrupted-file message with the reason under it.
    static QString unreadable(const QString& reason);
};
