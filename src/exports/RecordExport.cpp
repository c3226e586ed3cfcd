/*
 * Builds and writes record exports as text, HTML or a spreadsheet. write hands spreadsheets to
 * SpreadsheetWriter as one table headed by the field titles. Text and HTML go through writeText,
 * which picks a header and a per-record formatter and gives both to writeEntries. writeEntries
 * streams the header and then each record into an ExportFile, reports progress every thousand
 * records and once more at the end, and commits only after every piece has been written. The
 * header and escaping helpers are public so other exports build the same pages.
 */
#include "exports/RecordExport.h"

#include "exports/ExportFile.h"

// Used above and below the text header and after each text record.
const QString RecordExport::SeparatorLine(76, QLatin1Char('='));

namespace {

// One line; the name fills the title, the heading and the table's caption.
const QString HtmlHeaderPattern = QStringLiteral(
    "<html><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><head><title>[ "
    "Parvel - %1 ]</title><style type=text/css>Body,Td,Th{font-family:Verdana, Arial, Helvetica, "
    "sans-serif; font-size:11px}.style1 {font-size: 16px;font-weight: bold; color: #000000;}"
    ".style2 {font-size: 11px;font-weight: normal; color: #000000;}.style3 {font-size: "
    "16px;font-weight: bold;\tcolor: #ffffff;\t}style4 {font-size: 12px;font-weight: bold;\tcolor: "
    "#000000;\t}.</style></head><body bgcolor =#f1f4fa><table width=1000 border=0 align=center "
    "cellpadding=0 cellspacing=0 bordercolor=#000000><tr><td align = center class= style1>[ Parvel "
    "- %1 ]</td></tr></table><br><table width=1000 border=0 align=center cellpadding=0 "
    "cellspacing=0 bordercolor=#000000><tr></tr></table><br><br><table width=1000 border=1 "
    "align=center cellpadding=0 cellspacing=0 bordercolor=#000000><tr><th height = 30 bgcolor = "
    "#647dbe align = Left class =style3>%1:</th></tr>");

// For 2500 records progress is reported at 1000 and 2000, then as 2500 of 2500 after the commit.
constexpr qsizetype ProgressStep = 1000;

} // namespace

// Every value is escaped, so a message such as "<b>50% off</b> & more" shows as typed.
QString RecordExport::htmlEscaped(const QString& value) {
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar ch : value) {
        switch (ch.unicode()) {
        case u'&':
            escaped += QLatin1String("&amp;");
            break;
        case u'<':
            escaped += QLatin1String("&lt;");
            break;
        case u'>':
            escaped += QLatin1String("&gt;");
            break;
        case u'"':
            escaped += QLatin1String("&quot;");
            break;
        default:
            escaped += ch;
        }
    }
    return escaped;
}

// A message keeps its line breaks and runs of spaces on the page.
QString RecordExport::htmlMessage(const QString& message) {
    // Escaping must come first, or the <br> and &nbsp; added next would themselves turn into
    // &lt;br&gt; and &amp;nbsp;.
    QString shown = htmlEscaped(message);
    shown.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    // Every space becomes &nbsp;, so "a  b" keeps both spaces instead of the browser collapsing
    // them into one.
    shown.replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
    return shown;
}

QString RecordExport::htmlEntry(const QString& content) {
    return QStringLiteral("<tr><td  height = 50 class = style2>%1</td></tr>").arg(content);
}

QString RecordExport::extensionOf(Format format) {
    switch (format) {
    case Format::Text:
        return QStringLiteral("txt");
    case Format::Html:
        return QStringLiteral("html");
    case Format::Spreadsheet:
        return QStringLiteral("xlsx");
    }
    // Reached only for a value outside the three enumerators, such as an integer cast to Format.
    return QString();
}

std::optional<RecordExport::Format> RecordExport::formatOfPath(const QString& path) {
    // A path is of a format when giving it that format's extension leaves it unchanged. The first
    // match in Text, Html, Spreadsheet order wins.
    for (const Format format : {Format::Text, Format::Html, Format::Spreadsheet}) {
        if (ExportFile::withExtension(path, extensionOf(format)) == path)
            return format;
    }
    return std::nullopt;
}

bool RecordExport::write(const QString& path, Format format, const Layout& layout,
                         const QList<QStringList>& rows,
                         const SpreadsheetWriter::Progress& progress) {
    // Only the spreadsheet builds a table; text and HTML are streamed one record at a time.
    if (format != Format::Spreadsheet)
        return writeText(path, format, layout, rows, progress);
    SpreadsheetWriter::Table table;
    table.reserve(rows.size() + 1);
    QStringList titles;
    for (const Field& field : layout.fields)
        titles << field.title;
    // The titles become the first row, so three records make a four-row sheet. Each record keeps
    // its strings in field order.
    table << titles << rows;
    return SpreadsheetWriter::WriteWorkbook(path, table, progress);
}

bool RecordExport::writeColumn(const QString& path, const QString& title, const QStringList& values,
                               const SpreadsheetWriter::Progress& progress) {
    SpreadsheetWriter::Table table;
    table.reserve(values.size() + 1);
    table << QStringList{title};
    for (const QString& value : values)
        table << QStringList{value};
    return SpreadsheetWriter::WriteWorkbook(path, table, progress);
}

bool RecordExport::writeText(const QString& path, Format format, const Layout& layout,
                             const QList<QStringList>& rows,
                             const SpreadsheetWriter::Progress& progress) {
    const bool html = format == Format::Html;
    return writeEntries(
        path, html ? htmlHeader(layout.htmlName) : textHeader(layout.textTitle), rows.size(),
        [&](qsizetype i) {
            // rows and layout are captured by reference and read while writeEntries runs inside
            // this call.
            return html ? htmlRecord(layout, rows.at(i)) : textRecord(layout, rows.at(i));
        },
        progress);
}

bool RecordExport::writeEntries(const QString& path, const QString& header, qsizetype count,
                                const std::function<QString(qsizetype)>& entry,
                                const SpreadsheetWriter::Progress& progress) {
    ExportFile file(path, ExportFile::Encoding::Utf16);
    // When the file cannot be opened or the header cannot be written, false comes back before any
    // commit, so a file already at path is left alone.
    if (!file.open() || !file.write(header))
        return false;
    for (qsizetype i = 0; i < count; ++i) {
        // A failed record write returns at once, without reaching commit.
        if (!file.write(entry(i)))
            return false;
        // i + 1 is the number of records written so far.
        if (progress && (i + 1) % ProgressStep == 0)
            progress(i + 1, count);
    }
    if (!file.commit())
        return false;
    // Sent only after a successful commit, so a full count means the file is in place.
    if (progress)
        progress(count, count);
    return true;
}

QString RecordExport::textHeader(const QString& textTitle) {
    // The title sits between two separator lines with tabs on both sides: separator, blank line,
    // tabs, title, tabs, blank line, separator.
    return QStringLiteral("%1\n\n\t\t\t%2\t\t\t\n\n%1\n").arg(SeparatorLine, textTitle);
}

QString RecordExport::textRecord(const Layout& layout, const QStringList& row) {
    QString record;
    for (qsizetype i = 0; i < layout.fields.size(); ++i) {
        const Field& field = layout.fields.at(i);
        // row.value(i) gives an empty string when the row has fewer strings than the layout has
        // fields, so a short row still prints every label.
        record += field.title + field.textPadding + QLatin1String(": ") + row.value(i) +
                  QLatin1Char('\n');
    }
    return record + SeparatorLine + QLatin1Char('\n');
}

QString RecordExport::htmlHeader(const QString& htmlName) {
    return HtmlHeaderPattern.arg(htmlName);
}

QString RecordExport::htmlRecord(const Layout& layout, const QStringList& row) {
    QString table = QStringLiteral("<table>");
    for (qsizetype i = 0; i < layout.fields.size(); ++i) {
        const Field& field = layout.fields.at(i);
        const QString value =
            field.isMessage ? htmlMessage(row.value(i)) : htmlEscaped(row.value(i));
        // Each field becomes three cells: the label in a cell htmlWidth wide, a colon, and the
        // value. Messages keep their line breaks; other values are only escaped.
        table += QStringLiteral("<tr><td width=%1>%2</td><td>:&nbsp;&nbsp;</td><td>%3</td>")
                     .arg(QString::number(field.htmlWidth), field.title, value);
    }
    table += QLatin1String("</table>");
    // The whole inner table goes into a single entry row of the outer table that the header opens.
    return htmlEntry(table);
}
