#pragma once

#include <QString>
#include <QStringList>

// The export of an exclusion list's numbers: a text file under a title, or a spreadsheet whose
// one column is titled "Exclusion Number".
class ExclusionNumberExport {
public:
    // The file an export to the chosen path writes: a spreadsheet for an "xlsx" extension,
    // otherwise a text file whose name ends in "txt".
    static QString exportPath(const QString& chosen);
    // Writes numbers at path in the format its extension names; false (and logged) when the file
    // could not be written, leaving a file already there as it was.
    static bool write(const QString& path, const QStringList& numbers);

private:
    static bool isSpreadsheet(const QString& path);
    static bool writeText(const QString& path, const QStringList& numbers);
    static bool writeSpreadsheet(const QString& path, const QStringList& numbers);
};
