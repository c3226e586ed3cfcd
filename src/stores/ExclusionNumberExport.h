#pragma once

#include <QString>
#include <QStringList>

// The export of an exclusion list's numbers as a text file under a title. (The spreadsheet form
// arrives with the workbook writer.)
class ExclusionNumberExport {
public:
    // The file an export to the chosen path writes: its name ends in "txt".
    static QString exportPath(const QString& chosen);
    // Writes numbers at path; false (and logged) when the file could not be written, leaving a
    // file already there as it was.
    static bool write(const QString& path, const QStringList& numbers);
};
