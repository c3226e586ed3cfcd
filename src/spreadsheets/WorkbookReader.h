#pragma once

#include "spreadsheets/SSZipArchive.h"
#include "spreadsheets/SheetTable.h"
#include "spreadsheets/WorksheetReader.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// Reads an xlsx workbook: its worksheets by the names the workbook gives them, in the
// workbook's order, each from the part its relationship names (file names such as sheet2.xml
// say nothing about the order once sheets were moved or deleted); the shared strings; a sheet's
// column titles and its rows, every row as wide as the sheet.
//
// Parts are read from the package into memory when needed; nothing is written to disk. Every
// failure (not a zip, an unsafe or oversized entry, a missing, damaged or malformed part, a bad
// shared-string index) makes the read return nothing, logs the reason and leaves it in
// errorString(). One reader serves one thread at a time.
class WorkbookReader {
public:
    WorkbookReader();
    // Limits for the package's parts (tests use small ones).
    WorkbookReader(qint64 maxPartBytes, qint64 maxTotalBytes);

    // Opens the workbook, lists its worksheets and reads its shared strings.
    bool ReadWorkbook(const QString& path);
    // Lets go of the workbook: its file and everything read from it.
    void close();
    QString path() const { return m_path; }
    const QStringList& sheetNames() const { return m_sheetNames; }

    // The column titles of a sheet (its first row; blank titles "Untitled Column %d"); their
    // count is the sheet's width.
    std::optional<QStringList> ReadData_only_column(int sheet);
    // Every row of a sheet, the title row included.
    std::optional<SheetTable> ReadData(int sheet, const WorksheetReader::Progress& progress = {});

    QString errorString() const { return m_error; }

private:
    struct Relationship {
        QString type;
        QString target; // the part name it resolves to
    };
    using Relationships = QHash<QString, Relationship>;

    std::optional<SheetTable> readSheet(int sheet, WorksheetReader::Rows rows,
                                        const WorksheetReader::Progress& progress);
    std::optional<QByteArray> readPart(const QString& part);
    // The relationships of a part (from "<folder>/_rels/<name>.rels"); empty when it has none.
    std::optional<Relationships> readRelationships(const QString& part);
    QString workbookPart();
    bool readSheetList(const QString& workbook, const Relationships& relationships);
    bool ReadSharedStrings(const Relationships& relationships);
    bool fail(const QString& reason);
    bool failInPart(const QString& part, const QString& reason);

    SSZipArchive m_zip;
    QString m_path;
    QStringList m_sheetNames;
    QStringList m_sheetParts;
    QStringList m_sharedStrings;
    QString m_error;
};
