#pragma once

#include "spreadsheets/SpreadsheetWriter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Writes a list of records (sending rows, sent items) as a text, HTML or spreadsheet export.
// Every record is a row of strings in the order of the layout's fields.
class RecordExport {
public:
    enum class Format { Text = 0, Html = 1, Spreadsheet = 2 };

    struct Field {
        QString title;       // the spreadsheet's title and the label in text and HTML
        QString textPadding; // tabs between the label and its ": " in the text export
        int htmlWidth = 60;  // width of the label's cell in the HTML export
        bool isMessage = false;
    };
    struct Layout {
        QString textTitle; // the text header's title, "[ Parvel - Sent Items]"
        QString htmlName;  // the HTML header's name, "Sent Items"
        QString fileName;  // the name the save panel suggests, without extension
        QList<Field> fields;
        int statusField = -1; // the field whose value tells whether a record was sent
    };

    static QString extensionOf(Format format);
    // The format whose extension path has (compared in lower case); none for other extensions.
    static std::optional<Format> formatOfPath(const QString& path);

    // Writes rows at path in the format; false (and logged) when the file could not be written,
    // in which case a file already at path is left as it was.
    static bool write(const QString& path, Format format, const Layout& layout,
                      const QList<QStringList>& rows,
                      const SpreadsheetWriter::Progress& progress = {});

private:
    static QString textHeader(const Layout& layout);
    static QString textRecord(const Layout& layout, const QStringList& row);
    static QString htmlHeader(const Layout& layout);
    static QString htmlRecord(const Layout& layout, const QStringList& row);
    static bool writeText(const QString& path, Format format, const Layout& layout,
                          const QList<QStringList>& rows,
                          const SpreadsheetWriter::Progress& progress);
};
