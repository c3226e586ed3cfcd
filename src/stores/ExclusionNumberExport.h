#pragma once

#include "spreadsheets/SpreadsheetWriter.h"

#include <QString>
#include <QStringList>

// The export of an exclusion list's numbers: a spreadsheet whose first row is the title
// "Exclusion Number", or a text file of the numbers under a title.
class ExclusionNumberExport {
public:
    static const QString SpreadsheetTitle;

    // The file an export to the chosen path writes: a spreadsheet for a lower-case "xlsx"
    // extension, otherwise a text file whose name ends in "txt".
    static QString exportPath(const QString& chosen);
    // Writes numbers at path, a spreadsheet when its extension is "xlsx"; false (and logged)
    // when the file could not be written, leaving a file already there as it was.
    static bool write(const QString& path, const QStringList& numbers,
                      const SpreadsheetWriter::Progress& progress = {});
};
