#pragma once

#include "spreadsheets/SpreadsheetWriter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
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

    // A one-sheet workbook of one column: title, then each value in a row of its own.
    static bool writeColumn(const QString& path, const QString& title, const QStringList& values,
                            const SpreadsheetWriter::Progress& progress = {});

    // The pieces every text or HTML export of the application shares.
    static const QString SeparatorLine; // 76 "="
    static QString textHeader(const QString& textTitle);
    static QString htmlHeader(const QString& htmlName);
    // "&", "<", ">" and '"' as entities, so a value shows as typed.
    static QString htmlEscaped(const QString& value);
    // Escaped, with its line breaks and runs of spaces kept on the page.
    static QString htmlMessage(const QString& message);
    // One entry of an HTML export's table: a row whose cell holds content.
    static QString htmlEntry(const QString& content);
    // Writes a text or HTML export: the header, then entry(0) to entry(count - 1), each piece
    // UTF-16 after the file's one byte-order mark, to a new file that replaces path only once
    // complete. False (and logged) when it could not be written.
    static bool writeEntries(const QString& path, const QString& header, qsizetype count,
                             const std::function<QString(qsizetype)>& entry,
                             const SpreadsheetWriter::Progress& progress = {});

private:
    static QString textRecord(const Layout& layout, const QStringList& row);
    static QString htmlRecord(const Layout& layout, const QStringList& row);
    static bool writeText(const QString& path, Format format, const Layout& layout,
                          const QList<QStringList>& rows,
                          const SpreadsheetWriter::Progress& progress);
};
