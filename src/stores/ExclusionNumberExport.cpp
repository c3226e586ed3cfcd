/*
 * Chooses the file an exclusion-list export writes and writes it as one of two formats. A path
 * ending in "xlsx" becomes a one-column spreadsheet through RecordExport under the title
 * "Exclusion Number"; any other path becomes a UTF-8 text file, written through ExportFile, with a
 * title header and one number per line.
 */
#include "stores/ExclusionNumberExport.h"

#include "exports/ExportFile.h"
#include "exports/RecordExport.h"

#include <QFileInfo>

const QString ExclusionNumberExport::SpreadsheetTitle = QStringLiteral("Exclusion Number");

namespace {
const QString SpreadsheetExtension = QStringLiteral("xlsx");
const QString TextExtension = QStringLiteral("txt");
const QString TextTitle = QStringLiteral("[ Parvel - Exclusion Number List ]");

bool isSpreadsheet(const QString& path) {
    return QFileInfo(path).suffix() == SpreadsheetExtension;
}
} // namespace

QString ExclusionNumberExport::exportPath(const QString& chosen) {
    // The comparison is case-sensitive: "list.XLSX" and "list.csv" gain ".txt", giving
    // "list.XLSX.txt" and "list.csv.txt".
    if (isSpreadsheet(chosen) || QFileInfo(chosen).suffix() == TextExtension)
        return chosen;
    return chosen + u'.' + TextExtension;
}

bool ExclusionNumberExport::write(const QString& path, const QStringList& numbers,
                                  const SpreadsheetWriter::Progress& progress) {
    if (isSpreadsheet(path))
        return RecordExport::writeColumn(path, SpreadsheetTitle, numbers, progress);
    // UTF-8 like the lists themselves; written beside the target and renamed over it, so a
    // failed export leaves the old file.
    QString text = RecordExport::textHeader(TextTitle);
    for (const QString& number : numbers)
        text += number + u'\n';
    ExportFile file(path, ExportFile::Encoding::Utf8);
    // Each step runs only when the one before it succeeded, so commit happens only after the whole
    // text was written.
    return file.open() && file.write(text) && file.commit();
}
